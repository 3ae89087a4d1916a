/*
 * Checks the easing curves in three ways: rules that hold for each listed curve, exact values at
 * chosen points, and how far the back and elastic curves leave the range 0 to 1. Evaluate does the
 * work under test, while EaseName and ParseEase are checked as inverses and also label failures.
 */
#include "engine/tween/ease.h"

#include <gtest/gtest.h>

namespace sf {
namespace {

// The first test walks this array, so a curve missing here is not checked for its end points,
// clamping or name.
constexpr Ease kAll[] = {Ease::Linear,    Ease::InSine,     Ease::OutSine,    Ease::InOutSine,
                         Ease::InQuad,    Ease::OutQuad,    Ease::InOutQuad,  Ease::InCubic,
                         Ease::OutCubic,  Ease::InOutCubic, Ease::InBack,     Ease::OutBack,
                         Ease::InOutBack, Ease::InElastic,  Ease::OutElastic, Ease::InOutElastic,
                         Ease::InBounce,  Ease::OutBounce,  Ease::InOutBounce};

TEST(Ease, EveryCurveRunsFromZeroToOneAndKeepsItsName) {
  for (Ease e : kAll) {
    SCOPED_TRACE(std::string(EaseName(e)));
    EXPECT_NEAR(Evaluate(e, 0), 0, 1e-5);
    EXPECT_NEAR(Evaluate(e, 1), 1, 1e-5);
    EXPECT_EQ(Evaluate(e, -3), 0);  // clamped outside [0, 1]
    EXPECT_EQ(Evaluate(e, 7), 1);
    EXPECT_EQ(ParseEase(EaseName(e)), e);
  }
  EXPECT_FALSE(ParseEase("Wobble").has_value());
  EXPECT_FALSE(ParseEase("").has_value());
}

// Some of the values worked out: InQuad is t squared, so 0.5 gives 0.25; OutCubic is 1 - (1 -
// t)^3, so 0.5 gives 0.875; InOutCubic at 0.75 is 1 - 4 * 0.25^3 = 0.9375.
TEST(Ease, KnownValues) {
  struct Case {
    Ease ease;
    float t, expected;
  } cases[] = {
      {Ease::Linear, 0.3f, 0.3f},         {Ease::InQuad, 0.5f, 0.25f},
      {Ease::OutQuad, 0.5f, 0.75f},       {Ease::InOutQuad, 0.25f, 0.125f},
      {Ease::InCubic, 0.5f, 0.125f},      {Ease::OutCubic, 0.5f, 0.875f},
      {Ease::InOutCubic, 0.75f, 0.9375f}, {Ease::InSine, 0.5f, 0.29289f},
      {Ease::OutSine, 0.5f, 0.70711f},    {Ease::InOutSine, 0.5f, 0.5f},
      {Ease::OutBounce, 0.5f, 0.765625f}, {Ease::InBounce, 0.5f, 0.234375f},
      {Ease::InOutBounce, 0.5f, 0.5f},    {Ease::InOutBack, 0.5f, 0.5f},
      {Ease::InOutElastic, 0.5f, 0.5f},
  };
  for (const Case& c : cases)
    EXPECT_NEAR(Evaluate(c.ease, c.t), c.expected, 1e-4) << EaseName(c.ease);
}

TEST(Ease, BackAndElasticOvershoot) {
  float outBackMax = 0, inBackMin = 0, outElasticMax = 0;
  // Samples t from 0.01 to 0.99. The true peak may fall between two samples, which the 0.01
  // tolerance below allows for.
  for (int i = 1; i < 100; ++i) {
    const float t = i / 100.0f;
    outBackMax = std::max(outBackMax, Evaluate(Ease::OutBack, t));
    inBackMin = std::min(inBackMin, Evaluate(Ease::InBack, t));
    outElasticMax = std::max(outElasticMax, Evaluate(Ease::OutElastic, t));
  }
  EXPECT_NEAR(outBackMax, 1.1, 0.01);  // the classic 10% overshoot
  EXPECT_NEAR(inBackMin, -0.1, 0.01);
  EXPECT_GT(outElasticMax, 1.2f);
}

}  // namespace
}  // namespace sf
