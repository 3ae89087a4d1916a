#include "ui_fixture.h"

namespace sf {
namespace {

using RoutingTest = testing::UiFixture;

TEST_F(RoutingTest, TopmostTargetTakesTheTap) {
  int below = 0, above = 0;
  MakeButton("Below", {100, 100}, {400, 400}, nullptr, &below);
  MakeButton("Above", {300, 300}, {400, 400}, nullptr, &above);
  TapAt({350, 350});
  EXPECT_EQ(above, 1);
  EXPECT_EQ(below, 0);
  TapAt({150, 150});
  EXPECT_EQ(below, 1);
}

}  // namespace
}  // namespace sf
