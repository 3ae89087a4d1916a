#pragma once
#include <filesystem>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/log.h"
#include "engine/scene/world.h"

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

// Boots a scene list on the virtual clock and steps it; the log is captured.
class HeadlessHarness {
 public:
  explicit HeadlessHarness(WorldOptions options = {});
  explicit HeadlessHarness(std::vector<SceneDef> scenes, WorldOptions options = {});

  World& world() { return *world_; }
  LogCapture& log() { return log_; }

  void Boot(int sceneIndex = 0) { world_->LoadSceneNow(sceneIndex); }
  void StepFrames(int frames) { world_->StepFrames(frames); }
  void StepSeconds(double seconds) { world_->StepSeconds(seconds); }
  bool StepUntil(const std::function<bool()>& pred, double maxSeconds) { return world_->StepUntil(pred, maxSeconds); }
  double time() const { return world_->clock().time(); }

 private:
  LogCapture log_;
  std::unique_ptr<World> world_;
};

}  // namespace sf::testing
