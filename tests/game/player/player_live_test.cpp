/*
 * Raises the health upgrade event in the middle of an attack and checks that health, bar value and
 * bar maximum all move to the new full value while the game state stays as it was.
 */
#include "game/player/player_live.h"

#include "engine/ui/slider.h"
#include "game/economy/upgrade_panel.h"
#include "game/level/game_state_handler.h"
#include "game/player/player_controller.h"
#include "game/ui/base_bar.h"
#include "tests/game/combat/army_stand_ins.h"
#include "tests/game/game_harness.h"

namespace sf::testing {
namespace {

TEST(PlayerLiveInBattle, AHealthUpgradeRefillsTheVehicleAtOnce) {
  GameHarness h;
  h.options().level = 2;
  h.BootToGame();
  GuardGroup(h.world());
  h.Frames(1);
  GameStateHandler::Instance()->ChangeState(GameState::Attack);
  h.Seconds(1);
  PlayerLive& live = *h.world().FindObjectOfType<PlayerController>()->GetPlayerLive();
  // Set 40 above the present maximum, so a refill to the old one would fail the test.
  const int full = live.FullHealth() + 40;
  // Leaves exactly 5 health, hurt but alive.
  live.GetDamage(live.Health() - 5);
  UpgradePanel::Instance()->OnHpChanged.Raise(full);
  h.Frames(1);
  EXPECT_EQ(live.Health(), full);
  const Slider* bar = HealthBar::Instance()->GetComponent<Slider>();
  EXPECT_EQ(bar->value(), static_cast<float>(full));
  EXPECT_EQ(bar->maxValue, static_cast<float>(full));
  EXPECT_EQ(GameStateHandler::Instance()->GetGameState(), GameState::Attack);
}

}  // namespace
}  // namespace sf::testing
