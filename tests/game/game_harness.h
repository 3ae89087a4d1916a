#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/log.h"
#include "engine/ui/ui_system.h"
#include "game/app/game_app.h"
#include "tests/support/headless_harness.h"

namespace sf::testing {

// Boots the real start-up and game scenes headless on the fixture levels, in a fresh data
// folder that survives Restart (a new process on the same data).
class GameHarness {
 public:
  explicit GameHarness(GameOptions options = {});

  // Boots and steps until the game scene has run its first frames.
  void BootToGame();
  void Boot();
  // Throws the world away and boots a new one on the same data folder.
  void Restart();

  GameApp& app() { return *app_; }
  World& world() { return app_->world(); }
  LogCapture& log() { return log_; }
  // An error line containing text is expected (and must come) in this test; any other
  // error line fails it.
  void ExpectError(std::string text) { errors_.Expect(std::move(text)); }
  const std::filesystem::path& dataFolder() const { return folder_.path(); }
  GameOptions& options() { return options_; }

  void Frames(int n) { world().StepFrames(n); }
  void Seconds(double s) { world().StepSeconds(s); }
  bool StepUntil(const std::function<bool()>& pred, double maxSeconds) {
    return world().StepUntil(pred, maxSeconds);
  }
  bool InGame() { return world().activeScene().name() == "Game"; }
  // Steps until the scene has been reloaded (a new game scene ran a frame).
  bool StepUntilReloaded(double maxSeconds = 10);
  TapResult Tap(const std::string& name) {
    TapResult r = world().Get<UiSystem>().Tap(name);
    Frames(1);
    return r;
  }
  // Text of a save file in the data folder, as on disk.
  std::string FileText(const std::string& name);

 private:
  TempFolder folder_;
  ErrorCheck errors_;  // before the app: errors while it goes count too
  LogCapture log_;
  GameOptions options_;
  std::unique_ptr<GameApp> app_;
  uint64_t loads_ = 0;
};

}  // namespace sf::testing
