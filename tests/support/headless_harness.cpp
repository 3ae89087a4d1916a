/*
 * Gives a test its own temporary folder and builds the harness's world, with or without a scene
 * list.
 */
#include "tests/support/headless_harness.h"

#include <unistd.h>

#include <atomic>

namespace sf::testing {

TempFolder::TempFolder() {
  // The counter separates folders within a process, the process id those of different processes.
  static std::atomic<int> counter{0};
  path_ = std::filesystem::temp_directory_path() /
          ("steelfront-test-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
  std::filesystem::remove_all(path_);
  std::filesystem::create_directories(path_);
}

TempFolder::~TempFolder() {
  std::error_code ec;
  // Passing an error code keeps the destructor from throwing.
  std::filesystem::remove_all(path_, ec);
}

HeadlessHarness::HeadlessHarness(WorldOptions options) : world_(std::make_unique<World>(options)) {}

HeadlessHarness::HeadlessHarness(std::vector<SceneDef> scenes, WorldOptions options)
    : HeadlessHarness(options) {
  world_->SetBuildList(std::move(scenes));
}

}  // namespace sf::testing
