/*
 * A soldier's controller is written as JSON and taken through both entry points: from a file into
 * an Animator that plays it, and as text with one fault put in at a time. On failure the result is
 * empty and the error text starts with the name of the source, followed by what is wrong and
 * where.
 */
#include "engine/anim/animator_controller_loader.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "engine/anim/animator.h"
#include "engine/core/log.h"
#include "engine/scene/world.h"

namespace sf {
namespace {

// A soldier: idle, and a shot whose speed follows "attackSpeed" and that fires at 0.5.
constexpr const char* kSoldier = R"({
  "parameters": [{"name": "attackSpeed", "value": 1}],
  "clips": [
    {"name": "Idle", "length": 1, "loop": true, "events": [],
     "curves": [{"bone": "Spine/Arm", "positions": [], "rotations": [{"time": 0, "value": [0, 0, 0]}]}]},
    {"name": "Shoot", "length": 0.5, "loop": true, "events": [{"time": 0.5, "handler": "Shoot"}],
     "curves": [{"bone": "Spine/Arm", "positions": [{"time": 0, "value": [0, 1, 0]}],
                 "rotations": [{"time": 0, "value": [0, 90, 0]}, {"time": 0.5, "value": [0, 90, 0]}]}]}
  ],
  "layers": [{"name": "Base", "weight": 1, "defaultState": "Idle", "states": [
    {"name": "Idle", "clip": "Idle", "speed": 1, "speedParameter": "", "blendParameters": [], "blendChildren": []},
    {"name": "Shoot", "clip": "Shoot", "speed": 1, "speedParameter": "attackSpeed", "blendParameters": [],
     "blendChildren": []}]}]
})";

TEST(AnimatorControllerLoaderTest, LoadsAFileThatAnAnimatorPlays) {
  const auto path = std::filesystem::temp_directory_path() /
                    ("anim_loader_" + std::to_string(::getpid()) + ".json");
  // The temporary stream closes at the end of the statement, so the whole text is on disk before
  // it is loaded.
  std::ofstream(path) << kSoldier;
  std::string error;
  auto controller = LoadAnimatorController(path, &error);
  std::filesystem::remove(path);
  ASSERT_TRUE(controller) << error;

  World world;
  GameObject& root = world.CreateObject("Soldier");
  // The names have to form the path "Spine/Arm" below the animator's object, because that is how
  // the curves name their bone.
  Transform& arm =
      world.CreateObject("Arm", &world.CreateObject("Spine", &root.transform()).transform())
          .transform();
  Animator& animator = root.AddComponent<Animator>();
  animator.SetController(controller);
  // The first frame starts the layer's default state.
  world.Frame();
  EXPECT_TRUE(animator.GetCurrentStateInfo(0).IsName("Idle"));
  // Play and SetFloat come before the next frame, whose results are checked below.
  animator.Play(Animator::StringToHash("Shoot"));
  animator.SetFloat("attackSpeed", 2);
  world.Frame();
  // The clip has a single position key, at time 0, and its value holds for the whole clip.
  EXPECT_EQ(arm.localPosition(), Vec3(0, 1, 0));
  // The key [0, 90, 0] is a turn of 90 degrees about y, which takes forward to right.
  EXPECT_NEAR(Angle(arm.localRotation() * kForward, kRight), 0, 0.01);  // degrees in data
  EXPECT_FLOAT_EQ(animator.GetCurrentStateInfo(0).length, 0.5f);
  // The state's speed 1 times "attackSpeed" 2; the length above stays the clip's own 0.5 and is
  // not divided by it.
  EXPECT_FLOAT_EQ(animator.GetCurrentStateInfo(0).speed, 2);
}

TEST(AnimatorControllerLoaderTest, FaultsNameTheSourceAndWhatIsWrong) {
  // Only the first match in a fresh copy is replaced, which decides the index in the expected
  // message: the first empty "events" list belongs to Idle, so the fault is reported at clips[0].
  // If `from` is not found, replace throws, so the fragments must match kSoldier to the letter.
  auto with = [](std::string from, std::string to) {
    std::string text = kSoldier;
    const size_t at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    return text.replace(at, from.size(), to);
  };
  const std::pair<std::string, std::string> cases[] = {
      {"{\"parameters\": [", "not valid JSON"},
      {with("\"loop\": true, \"events\": [],", "\"loop\": true,"),
       "missing field \"clips[0].events\""},
      {with("\"weight\": 1,", "\"weight\": 1, \"mask\": 3,"),
       "field \"layers[0].mask\" is unknown"},
      {with("\"length\": 0.5", "\"length\": \"half\""),
       "field \"clips[1].length\" is not a number"},
      {with("\"clip\": \"Shoot\"", "\"clip\": \"Fire\""), "state \"Shoot\": unknown clip \"Fire\""},
      {with("[0, 1, 0]", "[0, 1]"),
       "clip \"Shoot\": bone \"Spine/Arm\": a key needs 3 values, not 2"},
      {with("{\"time\": 0.5, \"handler\"", "{\"time\": 2, \"handler\""),
       "event \"Shoot\" at 2 is outside 0..1"},
      {with("\"defaultState\": \"Idle\"", "\"defaultState\": \"Sit\""),
       "unknown default state \"Sit\""},
  };
  for (const auto& [text, message] : cases) {
    std::string error;
    // The path is only a label for messages here; the text is parsed directly and no such file is
    // needed.
    EXPECT_FALSE(ParseAnimatorController(text, "data/anim/soldier.json", &error)) << message;
    // rfind with position 0 can match only at the start, so this checks the prefix.
    EXPECT_EQ(error.rfind("data/anim/soldier.json: ", 0), 0u) << error;
    EXPECT_NE(error.find(message), std::string::npos) << error;
  }
  std::string error;
  EXPECT_FALSE(ParseAnimatorController(R"({"parameters": [], "clips": [], "layers": []})", "x.json",
                                       &error));
  EXPECT_EQ(error, "x.json: there are no layers");
  // A missing file is reported in the same form as a fault in the text, with its path first.
  EXPECT_FALSE(LoadAnimatorController("/nonexistent/soldier.json", &error));
  EXPECT_EQ(error, "/nonexistent/soldier.json: no such file");
}

}  // namespace
}  // namespace sf
