// Two games in one process: the events, instances and level clock that the game's classes
// keep static belong to each world.

#include <gtest/gtest.h>

#include "engine/ui/fixed_joystick.h"
#include "game/ads/analytics.h"
#include "game/ads/interstitial_handler.h"
#include "game/battle/start_battle_area.h"
#include "game/core/level.h"
#include "game/level/levels_manager.h"
#include "game/player/touch_input.h"
#include "game/ui/base_bar.h"
#include "tests/game/analytics_probe.h"
#include "tests/game/game_harness.h"

namespace sf::testing {
namespace {

TEST(TwoWorlds, AGameStartedAndThrownAwayBesideAnotherLeavesItAlone) {
  GameHarness first;
  first.BootToGame();
  LevelsManager* levels = LevelsManager::Instance();
  HealthBar* bar = HealthBar::Instance();
  ASSERT_TRUE(levels && bar);
  FixedJoystick* stick = TouchInput::Instance()->Joystick();
  ASSERT_NE(stick, nullptr);
  int battles = 0;
  StartBattleArea::OnBattleStarted().Subscribe([&] { ++battles; });
  first.Seconds(20);
  const LevelData data = levels->CurrentLevel()->levelData;
  Analytics::SendLevelStart(data);

  {
    GameHarness second;
    second.BootToGame();  // its level starts too, early on its own clock
    InterstitialHandler::Instance()->ShowAd();
    EXPECT_FALSE(TouchInput::Instance()->Joystick()->inputEnabled());
    StartBattleArea::OnBattleStarted().Raise();
  }

  EXPECT_TRUE(stick->inputEnabled());
  EXPECT_EQ(battles, 0);
  EXPECT_EQ(LevelsManager::Instance(), levels);
  EXPECT_EQ(HealthBar::Instance(), bar);
  first.Seconds(5);
  Analytics::SendLevelFinish(data, "win");
  EXPECT_EQ(nlohmann::json::parse(LastParameters(first.world()))["time"], 5);
}

}  // namespace
}  // namespace sf::testing
