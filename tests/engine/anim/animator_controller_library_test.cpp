/*
 * A library loads two controller files, one good and one broken, each twice. The good one must
 * come back as the same object, and the broken one must fail both times but be logged once.
 */
#include "engine/anim/animator_controller_library.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "engine/core/log.h"

namespace sf {
namespace {

TEST(AnimatorControllerLibraryTest, ReadsEachFileOnceAndReportsAFaultOnce) {
  // The process id keeps test runs at the same time out of each other's folder.
  const auto folder =
      std::filesystem::temp_directory_path() / ("anim_library_" + std::to_string(::getpid()));
  std::filesystem::create_directories(folder);
  std::ofstream(folder / "crate.json")
      << R"({"parameters": [], "clips": [], "layers": [{"name": "Base",
    "weight": 1, "defaultState": "", "states": [{"name": "Open", "clip": "", "speed": 1, "speedParameter": "",
    "blendParameters": [], "blendChildren": []}]}]})";
  std::ofstream(folder / "broken.json") << "{";
  LogCapture log;
  World world;
  auto& library = world.Get<AnimatorControllerLibrary>();
  const auto first = library.Load(folder / "crate.json");
  ASSERT_TRUE(first);
  std::filesystem::remove(folder / "crate.json");
  // The file is gone and its path is spelled differently, so only a stored result found under the
  // normalised path can match.
  EXPECT_EQ(library.Load(folder / "." / "crate.json"), first);
  EXPECT_FALSE(library.Load(folder / "broken.json"));
  EXPECT_FALSE(library.Load(folder / "broken.json"));
  EXPECT_EQ(log.Count("broken.json: not valid JSON"), 1u);
  std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace sf
