#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "engine/anim/animator.h"
#include "engine/ui/stick_finger.h"
#include "game/economy/tier_handler.h"
#include "game/economy/tier_mesh_swapper.h"
#include "game/economy/upgrade_panel.h"
#include "game/player/helicopter_landing.h"
#include "game/player/mecha_anim_handler.h"
#include "game/save/stored_prefs.h"
#include "game/ui/window_manager.h"
#include "tests/game/combat/army_stand_ins.h"
#include "tests/game/game_harness.h"

namespace sf::testing {
namespace {

// The game on the first fixture level with the body of tier number `tier`.
class FormTest : public ::testing::Test {
 protected:
  void Boot(int tier) {
    h.options().level = 1;
    h.BootToGame();
    StoredPrefs::SetInt(UpgradePanel::CURRENT_TIER, tier);
    h.Restart();
    h.BootToGame();
    GuardGroup(h.world());
    windows = h.world().FindObjectOfType<WindowManager>();
    ASSERT_NE(windows, nullptr);
  }
  GameObject& Body() { return TierHandler::Instance()->CurrentTier()->gameObject(); }
  float Height() { return Body().transform().position().y; }
  void Open(WindowType type) { windows->OpenWindow(type, true); }
  // The state the animator plays, or fades to.
  bool Plays(const char* state) {
    Animator* a = Body().GetComponent<Animator>();
    return (a->IsInTransition(0) ? a->GetNextStateInfo(0) : a->GetCurrentStateInfo(0))
        .IsName(state);
  }

  // Log lines that are just this text.
  long Logged(const std::string& text) {
    return std::count(h.log().lines().begin(), h.log().lines().end(), text);
  }

  GameHarness h;
  WindowManager* windows = nullptr;
};

TEST_F(FormTest, TheHelicopterLandsForTheUpgradeWindowAndFliesForAnyOther) {
  Boot(5);
  h.Seconds(1);  // the game window opened at the start sends it up
  EXPECT_NEAR(Height(), 3, HelicopterLanding::ARRIVED);
  Open(WindowType::Upgrade);
  h.Seconds(1);
  EXPECT_NEAR(Height(), 0, HelicopterLanding::ARRIVED);
  EXPECT_EQ(Logged("0"), 1);

  // A window change half-way replaces the move at once: it never comes down to land.
  Open(WindowType::Game);
  h.Seconds(1);
  ASSERT_NEAR(Height(), 3, HelicopterLanding::ARRIVED);
  h.log().Clear();
  Open(WindowType::Upgrade);
  h.Frames(4);
  const float midway = Height();
  EXPECT_LT(midway, 2.5f);
  Open(WindowType::Settings);  // not the upgrade window: up again
  float lowest = midway;
  for (int i = 0; i < 60; ++i) {
    h.Frames(1);
    lowest = std::min(lowest, Height());
  }
  EXPECT_GE(lowest, midway);
  EXPECT_NEAR(Height(), 3, HelicopterLanding::ARRIVED);
  EXPECT_EQ(Logged("0"), 1);  // each move logs its height first
  EXPECT_EQ(Logged("3"), 1);
}

TEST_F(FormTest, AHelicopterBoughtInTheUpgradeWindowStandsOnTheGround) {
  Boot(4);
  Open(WindowType::Upgrade);
  h.Frames(2);
  UpgradePanel::Instance()->ChangeTier(5);
  EXPECT_EQ(Body().name(), "Body Helicopter");
  EXPECT_EQ(Height(), 0);
}

TEST_F(FormTest, TheMechSitsWhileTheUpgradeWindowIsOpenWhateverTheStick) {
  Boot(4);
  h.Seconds(1);
  EXPECT_TRUE(Plays("Idle"));
  StickFinger finger(9001);
  ASSERT_TRUE(finger.Move(h.world(), {0, 1}));
  h.Frames(2);
  EXPECT_TRUE(Plays("Move"));

  Open(WindowType::Upgrade);
  h.Frames(2);
  EXPECT_TRUE(Plays("Sit"));
  EXPECT_TRUE(Body().GetComponent<MechaAnimHandler>()->inUpgrade);
  finger.Move(h.world(), {0, 0});
  h.Seconds(1);
  EXPECT_TRUE(Plays("Sit"));

  Open(WindowType::Game);
  h.Frames(1);
  EXPECT_TRUE(Plays("Idle"));
}

}  // namespace
}  // namespace sf::testing
