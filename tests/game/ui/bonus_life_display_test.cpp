/*
 * Plays out the loss and rescue of the player's vehicle on level 2. Destroy is the common first
 * step: it brings up the BonusLife window, and the outcome of the simulated advert then decides
 * whether the game resumes. The tests compare material, animator, health and game state around
 * that point and count the life-bonus events.
 */
#include "game/ui/bonus_life_display.h"

#include "engine/anim/animator.h"
#include "engine/graphics/mesh_renderer.h"
#include "game/economy/tier_handler.h"
#include "game/level/game_state_handler.h"
#include "game/player/player_controller.h"
#include "game/player/player_live.h"
#include "game/ui/window_manager.h"
#include "tests/game/combat/army_stand_ins.h"
#include "tests/game/game_harness.h"

namespace sf::testing {
namespace {

struct BonusLifeTest : ::testing::Test {
  GameHarness h;
  PlayerController* player = nullptr;
  TierHandler* look = nullptr;
  WindowManager* windows = nullptr;
  int lifeBonuses = 0;

  void SetUp() override {
    h.options().level = 2;
    h.BootToGame();
    // The guard keeps the level from being won while a test steps through time.
    GuardGroup(h.world());
    player = h.world().FindObjectOfType<PlayerController>();
    look = player->GetComponent<TierHandler>();
    windows = h.world().FindObjectOfType<WindowManager>();
    ASSERT_TRUE(player && look && windows && !look->meshes.empty());
    BonusLifeDisplay::GetLifeBonus().Subscribe([this] { ++lifeBonuses; });
  }
  PlayerLive& Live() { return *player->GetPlayerLive(); }
  // The first mesh speaks for the whole vehicle; SetUp has already asserted that there is one.
  MaterialRef Hull() { return look->meshes.front()->material(); }
  void Destroy() {
    // Damage equal to the health left takes it exactly to zero, whatever the full health is. The
    // window is checked one frame later.
    Live().GetDamage(Live().Health());
    h.Frames(1);
    ASSERT_EQ(windows->GetWindowType(), WindowType::BonusLife);
  }
  bool Resumed() { return windows->GetWindowType() == WindowType::Game; }
};

TEST_F(BonusLifeTest, AWatchedAdvertBringsTheVehicleBackAliveToLook) {
  // The animator is added before the destruction, so that the dead look has one to switch off and
  // the rescue one to switch on again.
  Animator& animator = player->gameObject().AddComponent<Animator>();
  const MaterialRef standard = Hull();
  Destroy();
  EXPECT_EQ(Hull(), look->deadMat);
  EXPECT_FALSE(animator.enabled());
  EXPECT_FALSE(h.log().Contains("[PopUpManager] Restart Cooldown"));

  ASSERT_TRUE(h.Tap("BonusLifeWatchButton").ok());
  ASSERT_TRUE(h.StepUntil([&] { return Resumed(); }, 10));
  EXPECT_EQ(lifeBonuses, 1);
  EXPECT_TRUE(h.log().Contains("[PopUpManager] Restart Cooldown"));
  EXPECT_EQ(Hull(), standard);
  EXPECT_TRUE(animator.enabled());
  EXPECT_EQ(Live().Health(), Live().FullHealth());
  EXPECT_FALSE(Live().IsDead());

  Live().GetDamage(Live().Health());  // the second destruction looks dead again
  h.Frames(1);
  EXPECT_EQ(Hull(), look->deadMat);
}

TEST_F(BonusLifeTest, AnAdvertNotWatchedToTheEndLeavesTheOfferOpen) {
  h.app().advertising().simulation.outcome = AdOutcome::CloseEarly;
  Destroy();
  ASSERT_TRUE(h.Tap("BonusLifeWatchButton").ok());
  // Long enough for the advert to open and close early; the bonus count must still be 0.
  h.Seconds(8);
  EXPECT_EQ(lifeBonuses, 0);
  EXPECT_EQ(windows->GetWindowType(), WindowType::BonusLife);
  EXPECT_EQ(GameStateHandler::Instance()->GetGameState(), GameState::Lose);
  EXPECT_TRUE(Live().IsDead());

  // The same window takes a second try, so the count goes from 0 to 1 without another destruction.
  h.app().advertising().simulation.outcome = AdOutcome::Watch;
  ASSERT_TRUE(h.Tap("BonusLifeWatchButton").ok());
  ASSERT_TRUE(h.StepUntil([&] { return Resumed(); }, 10));
  EXPECT_EQ(lifeBonuses, 1);
  EXPECT_EQ(GameStateHandler::Instance()->GetGameState(), GameState::Game);
}

}  // namespace
}  // namespace sf::testing
