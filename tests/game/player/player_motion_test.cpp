/*
 * Checks the pure functions that turn a stick deflection into a heading, a rotation step and a
 * velocity. Stick x maps to world x and stick y to world z, with heading 0 along forward.
 */
#include "game/player/player_motion.h"

#include <gtest/gtest.h>

#include <vector>

namespace sf {
namespace {

TEST(PlayerMotion, HeadingFacesTheStickDirection) {
  struct Case {
    Vec2 stick;
    float heading;
    Vec3 facing;
  };
  for (const Case c : std::vector<Case>{{{0, 1}, 0, kForward},
                                        {{1, 0}, 90, kRight},
                                        {{0, -1}, 180, -kForward},
                                        {{-0.3f, 0}, -90, -kRight},
                                        {{1, 1}, 45, glm::normalize(Vec3(1, 0, 1))}}) {
    EXPECT_NEAR(player_motion::HeadingDegrees(c.stick), c.heading, 1e-3f);
    // With blending off the turn is complete in one step, even at a rotation speed of 0.
    const Quat snapped = player_motion::TurnStep(kIdentity, c.stick, false, 0, 0.02f);
    const Vec3 f = snapped * kForward;
    EXPECT_NEAR(glm::distance(f, c.facing), 0, 1e-4f) << c.stick.x << "," << c.stick.y;
  }
}

TEST(PlayerMotion, LerpTurnBlendsByRotationSpeedAndCapsAtOne) {
  // The factor is 25 * 0.02 = 0.5, which takes half of the 90 degree turn.
  const Quat half = player_motion::TurnStep(kIdentity, {1, 0}, true, 25, 0.02f);  // factor 0.5
  EXPECT_NEAR(glm::degrees(glm::angle(half)), 45, 1e-2f);
  const Quat whole =
      player_motion::TurnStep(kIdentity, {1, 0}, true, 500, 0.02f);  // factor 10 acts as 1
  EXPECT_NEAR(glm::distance(whole * kForward, kRight), 0, 1e-4f);
}

TEST(PlayerMotion, AnyDeflectionDrivesAtFullSpeed) {
  for (const Vec2 stick : {Vec2(0.11f, 0), Vec2(0, 1), Vec2(-0.7f, 0.7f)})
    EXPECT_NEAR(glm::length(player_motion::DriveVelocity(stick, 8)), 8, 1e-4f);
  // A centred stick has no direction to normalise, so it must give exactly zero.
  EXPECT_EQ(player_motion::DriveVelocity({0, 0}, 8), Vec3(0));
  EXPECT_EQ(player_motion::DriveVelocity({0, 0.2f}, 8), Vec3(0, 0, 8));
}

}  // namespace
}  // namespace sf
