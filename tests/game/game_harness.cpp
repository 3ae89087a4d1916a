/*
 * Boots the game on a temporary data folder and steps it from test code; Boot has to run before
 * anything that uses the world.
 */
#include "tests/game/game_harness.h"

#include "engine/storage/storage.h"

namespace sf::testing {

GameHarness::GameHarness(GameOptions options) : options_(std::move(options)) {
  options_.dataFolder = folder_.path();
  options_.cheats = true;
  if (options_.contentFolder.empty()) options_.contentFolder = SF_GAME_FIXTURES;
}

void GameHarness::Boot() {
  // The old app is destroyed before the new one is built, so the two never share the data folder.
  app_.reset();
  app_ = std::make_unique<GameApp>(options_);
  std::string error;
  ASSERT_TRUE(app_->Boot(&error)) << error;
  world().onSceneLoaded.Subscribe([this](Scene& s) { loads_ += s.name() == "Game"; });
}

void GameHarness::BootToGame() {
  Boot();
  ASSERT_TRUE(StepUntil([this] { return InGame(); }, 30)) << "never reached the game scene";
  Frames(2);
}

void GameHarness::Restart() {
  world().Quit();
  BootToGame();
}

bool GameHarness::StepUntilReloaded(double maxSeconds) {
  // Compares load counts, because InGame is already true before a reload.
  const uint64_t before = loads_;
  const bool ok = StepUntil([&] { return loads_ > before; }, maxSeconds);
  Frames(2);
  return ok;
}

std::string GameHarness::FileText(const std::string& name) {
  // Pending writes must reach the disk before the file is read.
  world().Get<Storage>().Flush();
  return ReadTextFile(folder_.path() / name).text;
}

}  // namespace sf::testing
