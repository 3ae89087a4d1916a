/*
 * Clips are built key by key and sampled directly, with no animator or world. Keys and events may
 * be added in any order and are kept sorted by time. Key times are seconds within the clip's
 * length, while event times are fractions of it from 0 to 1.
 */
#include "engine/anim/animation_clip.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <stdexcept>

namespace sf {
namespace {

TEST(AnimationClipTest, PositionsInterpolateBetweenKeysAndHoldBeyondThem) {
  AnimationClip clip("Walk", 3, true);
  // Added out of order, with one key replaced: keys at 0, 0.5, 1, 1.5, 2, 2.5, 3 with x = 2t.
  for (float t : {3.0f, 0.0f, 1.5f, 0.5f, 2.5f, 1.0f, 2.0f})
    clip.AddPositionKey("Leg", t, Vec3(2 * t, 0, 0));
  // A key at a time already taken replaces the old one, so there are 7 keys and not 8. x stays at
  // 2 * 1.5 = 3, and y now peaks at 1.
  clip.AddPositionKey("Leg", 1.5f, Vec3(3, 1, 0));
  const auto& keys = clip.curves()[0].positions;
  ASSERT_EQ(keys.size(), 7u);
  for (float t = 0; t <= 3.0f; t += 0.125f) {
    // Only the spans next to the replaced key are affected: at t = 1.25, y is 1 - 0.25 * 2 = 0.5.
    const float y = t <= 1 || t >= 2 ? 0 : 1 - std::abs(t - 1.5f) * 2;
    EXPECT_NEAR(AnimationClip::Sample(keys, t).x, 2 * t, 1e-5) << t;
    EXPECT_NEAR(AnimationClip::Sample(keys, t).y, y, 1e-5) << t;
  }
  EXPECT_EQ(AnimationClip::Sample(keys, -1).x, 0);
  EXPECT_EQ(AnimationClip::Sample(keys, 9).x, 6);
}

TEST(AnimationClipTest, RotationsTakeTheShorterArcAtAnEvenRate) {
  AnimationClip clip("Turn", 1, false);
  clip.AddRotationKey("Head", 0, AngleAxis(0, kUp));
  // q and -q are the same rotation, but blending their raw values would go the long way round.
  // Sampling has to flip one of them, so that t = 0.25 gives 30 degrees.
  clip.AddRotationKey("Head", 1, -AngleAxis(120, kUp));  // the same turn, other hemisphere
  const auto& keys = clip.curves()[0].rotations;
  for (float t : {0.25f, 0.5f, 0.75f}) {
    const Quat q = AnimationClip::Sample(keys, t);
    EXPECT_NEAR(glm::length(glm::vec4(q.x, q.y, q.z, q.w)), 1, 1e-5);
    // Turned vectors are compared rather than quaternions, because the sign of the result does not
    // matter.
    EXPECT_NEAR(Angle(q * kForward, AngleAxis(120 * t, kUp) * kForward), 0, 0.05) << t;
  }
}

TEST(AnimationClipTest, ARotationHeldBetweenEqualKeysStaysExactlyTheKey) {
  AnimationClip clip("Aim", 1, true);
  const Quat held = glm::normalize(Quat(0.9f, 0.1f, 0.3f, 0.2f));
  clip.AddRotationKey("Arm", 0, held).AddRotationKey("Arm", 1, held);
  const auto& keys = clip.curves()[0].rotations;
  for (float t = 0.01f; t < 1; t += 0.07f) {
    const Quat q = AnimationClip::SampleForBlend(keys, t);
    // Exact equality on purpose: interpolating between equal keys could bring in rounding errors.
    EXPECT_TRUE(q == keys[0].value) << t;
  }
}

TEST(AnimationClipTest, EventsAreSortedAndBadValuesAreRejectedWithTheirName) {
  AnimationClip clip("Shoot", 0.5f, true);
  // 0.75 is accepted although the clip lasts only 0.5 seconds, since it is a fraction of the
  // length.
  clip.AddEvent(0.75f, "Reload").AddEvent(0.25f, "Shoot");
  EXPECT_EQ(clip.events()[0].handler, "Shoot");
  EXPECT_EQ(clip.events()[1].handler, "Reload");

  const float nan = std::nanf("");
  const std::pair<const char*, std::function<void()>> bad[] = {
      {"length 0", [] { AnimationClip("Shoot", 0, true); }},
      {"length nan", [&] { AnimationClip("Shoot", nan, true); }},
      {"key time 0.6 is outside 0..0.5", [&] { clip.AddPositionKey("Arm", 0.6f, Vec3(0)); }},
      {"key time -0.1", [&] { clip.AddRotationKey("Arm", -0.1f, kIdentity); }},
      {"not a number", [&] { clip.AddPositionKey("Arm", 0, Vec3(nan)); }},
      {"not a rotation", [&] { clip.AddRotationKey("Arm", 0, Quat(0, 0, 0, 0)); }},
      {"event \"Shoot\" at 1.5", [&] { clip.AddEvent(1.5f, "Shoot"); }},
      {"no handler name", [&] { clip.AddEvent(0.5f, ""); }},
  };
  for (const auto& [message, call] : bad) {
    try {
      call();
      ADD_FAILURE() << "accepted: " << message;
    } catch (const std::invalid_argument& e) {
      EXPECT_NE(std::string(e.what()).find(message), std::string::npos) << e.what();
      EXPECT_NE(std::string(e.what()).find("clip \"Shoot\""), std::string::npos) << e.what();
    }
  }
  // A rejected key must not leave an empty "Arm" curve behind.
  EXPECT_TRUE(clip.curves().empty());
}

}  // namespace
}  // namespace sf
