#pragma once
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/scene/world.h"
#include "engine/services/desktop_ad_service.h"
#include "engine/storage/json_record.h"

namespace sf {

struct GameOptions {
  std::filesystem::path dataFolder;     // saves, preferences, logs
  std::filesystem::path contentFolder;  // shipped data (levels); empty for the default
  double frameDt = 1.0 / 60.0;
  uint64_t seed = 1;
  bool headless = true;
  int width = 1080;
  int height = 1920;
  AdOutcome ads = AdOutcome::Watch;
  bool adsNeverReady = false;  // the advertising service never starts
  int level = 0;               // > 0: stored as "CurrentLevel" before boot
  bool cheats = false;         // the debug coin sources work
};

// One running game: its world, data folders, content and the simulated services.
class GameApp {
 public:
  explicit GameApp(GameOptions options);
  ~GameApp();

  // Opens the data folder, reads the content, and loads the start-up scene. False, with
  // `error` set, when the content or the options are bad.
  bool Boot(std::string* error);

  World& world() { return *world_; }
  DesktopAdService& advertising() { return world_->Get<DesktopAdService>(); }
  const GameOptions& options() const { return options_; }
  bool InGameScene() const;

  // The run's state as one object with stable keys; its "inputLog" holds the player's input
  // since the previous call.
  Json State();

  static std::filesystem::path DefaultContentFolder();

 private:
  GameOptions options_;
  std::unique_ptr<World> world_;
};

}  // namespace sf
