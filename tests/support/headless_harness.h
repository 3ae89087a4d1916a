#pragma once
#include <filesystem>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/log.h"
#include "engine/scene/world.h"
#include "tests/support/error_check.h"

namespace sf::testing {

// A fresh, empty data folder under the system temp folder, removed afterwards.
class TempFolder {
 public:
  TempFolder();
  ~TempFolder();
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

// Boots a scene list on the virtual clock and steps it; the log is captured, and the test
// fails on any error line it did not expect.
class HeadlessHarness {
 public:
  explicit HeadlessHarness(WorldOptions options = {});
  explicit HeadlessHarness(std::vector<SceneDef> scenes, WorldOptions options = {});

  World& world() { return *world_; }
  LogCapture& log() { return log_; }
  // An error line containing text is expected (and must come) in this test.
  void ExpectError(std::string text) { errors_.Expect(std::move(text)); }

  void Boot(int sceneIndex = 0) { world_->LoadSceneNow(sceneIndex); }
  void StepFrames(int frames) { world_->StepFrames(frames); }
  void StepSeconds(double seconds) { world_->StepSeconds(seconds); }
  bool StepUntil(const std::function<bool()>& pred, double maxSeconds) {
    return world_->StepUntil(pred, maxSeconds);
  }
  double time() const { return world_->clock().time(); }

 private:
  ErrorCheck errors_;  // first in, last out: errors while the world goes count too
  LogCapture log_;
  std::unique_ptr<World> world_;
};

}  // namespace sf::testing
