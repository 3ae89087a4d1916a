/*
 * Checks colour parsing and the keyed gradients and curves, which interpolate linearly between
 * keys and hold the end values outside them.
 */
#include "engine/graphics/gradient.h"

#include <gtest/gtest.h>

#include "engine/core/log.h"

namespace sf {
namespace {

// The # is optional and a missing alpha means 1. Text of wrong length or with other letters gives
// magenta and one log entry each, three in all.
TEST(Color, FromHex) {
  LogCapture log;
  const struct {
    const char* text;
    Color expected;
  } cases[] = {
      {"#FF0000", {1, 0, 0, 1}}, {"00ff0080", {0, 1, 0, 128 / 255.0f}},
      {"#12345", {1, 0, 1, 1}},  {"#GG0000", {1, 0, 1, 1}},
      {"", {1, 0, 1, 1}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    const Color got = ColorFromHex(c.text);
    for (int i = 0; i < 4; ++i) EXPECT_NEAR(got[i], c.expected[i], 1e-6f);
  }
  EXPECT_EQ(log.Count("Bad colour"), 3u);
}

TEST(Gradient, BlendsColourAndAlphaKeysSeparatelyAndClampsAtTheEnds) {
  const Gradient g({{0, {1, 0, 0}}, {1, {0, 0, 1}}}, {{0, 1}, {0.5f, 0}});
  EXPECT_EQ(g.Evaluate(-1), Color(1, 0, 0, 1));
  EXPECT_EQ(g.Evaluate(0.5f), Color(0.5f, 0, 0.5f, 0));
  // Alpha falls from 1 to 0 by 0.5, so half way there it is 0.5.
  EXPECT_EQ(g.Evaluate(0.25f).a, 0.5f);
  EXPECT_EQ(g.Evaluate(2), Color(0, 0, 1, 0));
}

TEST(Curve, SortsKeysAndInterpolates) {
  // Sorted, the values are 2, 4 and 0 at 0, 0.5 and 1; at 0.25 this gives (2 + 4) / 2 = 3.
  const Curve c({{1, 0}, {0, 2}, {0.5f, 4}});
  EXPECT_FLOAT_EQ(c.Evaluate(0.25f), 3);
  EXPECT_FLOAT_EQ(c.Evaluate(0.75f), 2);
  EXPECT_FLOAT_EQ(c.Evaluate(5), 0);
  // A curve without keys is 1 everywhere it is asked here.
  EXPECT_FLOAT_EQ(Curve(std::vector<Curve::Key>{}).Evaluate(0.3f), 1);
}

}  // namespace
}  // namespace sf
