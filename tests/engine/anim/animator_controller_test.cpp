/*
 * Checks how AnimatorController turns names into indices while it is built, and how it refuses
 * faulty descriptions. The fixture registers parameters, clips and one layer first, because states
 * refer to these by name when they are added. The tests then read back bones, channels and states
 * through the indices that the Find calls return.
 */
#include "engine/anim/animator_controller.h"

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>

namespace sf {
namespace {

// A clip with at most one key per channel, at time 0. That is enough to mark which channels of the
// bone it animates, as no pose is sampled here.
AnimationClip Clip(const char* name, const char* bone, bool position, bool rotation) {
  AnimationClip clip(name, 1, true);
  if (position) clip.AddPositionKey(bone, 0, Vec3(0));
  if (rotation) clip.AddRotationKey(bone, 0, kIdentity);
  return clip;
}

class AnimatorControllerTest : public ::testing::Test {
 protected:
  // Registration order matters to the tests: zVelocity comes second and so is expected as
  // parameter 1.
  AnimatorControllerTest() {
    c.AddParameter("xVelocity");
    c.AddParameter("zVelocity");
    c.AddClip(Clip("Idle", "Body", true, false));
    c.AddClip(Clip("Fly", "Body", false, true));
    c.AddClip(Clip("Wave", "Body/Arm", true, true));
    base = c.AddLayer("Base");
  }
  AnimatorController c;
  int base;
};

TEST_F(AnimatorControllerTest, BonesAreSharedAcrossClipsWithTheUnionOfTheirChannels) {
  ASSERT_EQ(c.bones(), (std::vector<std::string>{"Body", "Body/Arm"}));
  // Idle moves only the position of Body and Fly only its rotation, so the full mask can come only
  // from joining the two clips.
  EXPECT_EQ(c.boneChannels()[0], AnimatorController::kPosition | AnimatorController::kRotation);
  // The numbers index the shared bones() list, not the clip's own bones: Wave's single bone
  // "Body/Arm" is 1.
  EXPECT_EQ(c.curveBones(c.FindClip("Wave")), std::vector<int>{1});
  EXPECT_EQ(c.curveBones(c.FindClip("Fly")), std::vector<int>{0});
}

TEST_F(AnimatorControllerTest, StatesResolveClipsParametersAndTheDefault) {
  c.AddState(base, {.name = "Idle", .clip = "Idle"});
  // The children are listed at 1, -1, 0 on purpose, so that keeping them in the given order would
  // fail the check below.
  c.AddState(base, {.name = "FlyMotion",
                    .speedParameter = "zVelocity",
                    .blendParameters = {"xVelocity"},
                    .blendChildren = {{"Wave", {1}}, {"Fly", {-1}}, {"Idle", {0}}}});
  // Until SetDefaultState is called the default is state 0, here the first one added.
  EXPECT_EQ(c.layers()[base].defaultState, 0);
  c.SetDefaultState(base, "FlyMotion");
  const int fly = c.FindState(base, StringToHash("FlyMotion"));
  ASSERT_EQ(c.layers()[base].defaultState, fly);
  const auto& s = c.layers()[base].states[fly];
  EXPECT_EQ(s.speedParameter, 1);
  EXPECT_EQ(s.blendDimensions, 1);
  // 1D children are kept in threshold order.
  EXPECT_EQ(s.childClips,
            (std::vector<int>{c.FindClip("Fly"), c.FindClip("Idle"), c.FindClip("Wave")}));
  EXPECT_EQ(c.maxBlendChildren(), 3u);
  // An unknown state and a layer that does not exist both give -1, where SetDefaultState throws
  // for an unknown name.
  EXPECT_EQ(c.FindState(base, StringToHash("Shoot")), -1);
  EXPECT_EQ(c.FindState(7, StringToHash("Idle")), -1);
}

TEST_F(AnimatorControllerTest, FaultyDescriptionsAreRejectedWithAMessage) {
  // Needed by the first row below, which declares Idle again, and the one state that must be left
  // at the end.
  c.AddState(base, {.name = "Idle", .clip = "Idle"});
  // Each row pairs a part of the expected message with a call that runs only in the loop below.
  // All calls share one controller, and several reuse the name "A", which stays free because a
  // refused state is not kept.
  const std::pair<const char*, std::function<void()>> bad[] = {
      {"state \"Idle\" is declared twice",
       [&] { c.AddState(base, {.name = "Idle", .clip = "Fly"}); }},
      {"state \"Run\": unknown clip \"Run\"",
       [&] { c.AddState(base, {.name = "Run", .clip = "Run"}); }},
      {"unknown parameter \"attackSpeed\"",
       [&] {
         c.AddState(base, {.name = "Shoot", .clip = "Fly", .speedParameter = "attackSpeed"});
       }},
      {"has both a clip and a blend tree",
       [&] { c.AddState(base, {.name = "A", .clip = "Fly", .blendParameters = {"xVelocity"}}); }},
      {"takes 1 or 2 parameters, not 3",
       [&] {
         c.AddState(base,
                    {.name = "A", .blendParameters = {"xVelocity", "zVelocity", "xVelocity"}});
       }},
      {"the blend tree has no children",
       [&] { c.AddState(base, {.name = "A", .blendParameters = {"xVelocity"}}); }},
      {"child \"Fly\" needs 2 position values, not 1",
       [&] {
         c.AddState(base, {.name = "A",
                           .blendParameters = {"xVelocity", "zVelocity"},
                           .blendChildren = {{"Fly", {1}}}});
       }},
      {"two children share a position",
       [&] {
         c.AddState(base, {.name = "A",
                           .blendParameters = {"xVelocity"},
                           .blendChildren = {{"Fly", {1}}, {"Idle", {1}}}});
       }},
      {"there is no layer 4", [&] { c.AddState(4, {.name = "A", .clip = "Fly"}); }},
      {"unknown default state \"Sit\"", [&] { c.SetDefaultState(base, "Sit"); }},
      {"a state has no name", [&] { c.AddState(base, {.clip = "Fly"}); }},
      {"clip \"Fly\" is declared twice", [&] { c.AddClip(Clip("Fly", "Body", true, true)); }},
      {"parameter \"xVelocity\" is declared twice", [&] { c.AddParameter("xVelocity"); }},
      {"weight 2 is outside 0..1", [&] { c.AddLayer("Upper", 2); }},
      {"layer \"Base\" is declared twice", [&] { c.AddLayer("Base"); }},
  };
  for (const auto& [message, call] : bad) {
    try {
      call();
      // Reached only if the call did not throw. The failure is not fatal, so the remaining rows
      // still run.
      ADD_FAILURE() << "accepted: " << message;
    } catch (const std::invalid_argument& e) {
      EXPECT_NE(std::string(e.what()).find(message), std::string::npos) << e.what();
    }
  }
  // A refused call must leave nothing behind: still only the layer Base and the state Idle.
  EXPECT_EQ(c.layers().size(), 1u);
  EXPECT_EQ(c.layers()[base].states.size(), 1u);
}

}  // namespace
}  // namespace sf
