/*
 * Checks the weights that blend children get for a parameter point, first along one axis and then
 * in a plane.
 */
#include "engine/anim/blend_weights.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace sf {
namespace {

TEST(BlendWeightsTest, OneDimensionBlendsNeighboursAndHoldsTheEnds) {
  // The gaps are uneven, so weights must follow the distance between neighbours: 0.5 is a quarter
  // of the way from 0 to 2 and gives 0.75 and 0.25.
  const Vec2 thresholds[] = {{-1, 0}, {0, 0}, {2, 0}};
  struct Case {
    float point;
    std::vector<float> expected;
  };
  // Points beyond either end hold the end child, and a NaN point falls to the first child instead
  // of spreading into the weights.
  const Case cases[] = {{-5, {1, 0, 0}}, {-1, {1, 0, 0}},           {-0.25f, {0.25f, 0.75f, 0}},
                        {0, {0, 1, 0}},  {0.5f, {0, 0.75f, 0.25f}}, {2, {0, 0, 1}},
                        {9, {0, 0, 1}},  {std::nanf(""), {1, 0, 0}}};
  for (const Case& c : cases) {
    float w[3];
    BlendWeights1D(thresholds, 3, c.point, w);
    for (int i = 0; i < 3; ++i) EXPECT_NEAR(w[i], c.expected[i], 1e-6) << c.point << " child " << i;
  }
}

TEST(BlendWeightsTest, TwoDimensionsGiveTheChildAtThePointEverythingAndStayNormalised) {
  // A hover in the middle and four directions, as a flying state uses.
  const Vec2 children[] = {{0, 0}, {0, 1}, {0, -1}, {1, 0}, {-1, 0}};
  float w[5];
  for (int c = 0; c < 5; ++c) {
    BlendWeights2D(children, 5, children[c], w);
    for (int i = 0; i < 5; ++i) EXPECT_NEAR(w[i], i == c ? 1 : 0, 1e-6) << c;
  }
  BlendWeights2D(children, 5, Vec2(0, 0.5f), w);
  EXPECT_NEAR(w[0], 0.5f, 1e-6);
  EXPECT_NEAR(w[1], 0.5f, 1e-6);
  // The grid reaches past the outer children at distance 1, so points outside their span must also
  // give weights that sum to 1.
  for (float x = -2; x <= 2; x += 0.25f)
    for (float y = -2; y <= 2; y += 0.25f) {
      BlendWeights2D(children, 5, Vec2(x, y), w);
      float sum = 0;
      for (float v : w) {
        EXPECT_GE(v, 0);
        sum += v;
      }
      EXPECT_NEAR(sum, 1, 1e-5) << x << "," << y;
    }
  // Far along +z only the forward child counts.
  BlendWeights2D(children, 5, Vec2(0, 5), w);
  EXPECT_NEAR(w[1], 1, 1e-6);
}

}  // namespace
}  // namespace sf
