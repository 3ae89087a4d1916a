// Every window of the game scene can be left through one of its own buttons.
#include <gtest/gtest.h>

#include "engine/input/input.h"
#include "game/core/pause_manager.h"
#include "game/level/game_state_handler.h"
#include "game/player/player_controller.h"
#include "game/player/player_live.h"
#include "game/save/user.h"
#include "game/ui/window_manager.h"
#include "tests/game/combat/army_stand_ins.h"
#include "tests/game/game_harness.h"

namespace sf::testing {
namespace {

// Each test gets its own booted game. The windows pointer leads into the loaded scene, so it holds
// only until that scene is reloaded.
struct WindowExitsTest : ::testing::Test {
  GameHarness h;
  WindowManager* windows = nullptr;

  void SetUp() override {
    h.BootToGame();
    GuardGroup(h.world());
    windows = h.world().FindObjectOfType<WindowManager>();
    ASSERT_NE(windows, nullptr);
  }
  // One frame with the key down and one with it up, so that a later Escape counts as a new press.
  void Escape() {
    h.world().Get<Input>().PressKey(Key::Escape);
    h.Frames(1);
    h.world().Get<Input>().ReleaseKey(Key::Escape);
    h.Frames(1);
  }
  PlayerLive& Live() { return *h.world().FindObjectOfType<PlayerController>()->GetPlayerLive(); }
  // The vehicle is destroyed for the first time in the run: the bonus-life offer opens.
  void FirstLoss() {
    // Damage equal to the health that is left causes the loss whatever health the vehicle starts
    // with.
    Live().GetDamage(Live().Health());
    h.Frames(1);
    ASSERT_EQ(windows->GetWindowType(), WindowType::BonusLife);
  }
};

TEST_F(WindowExitsTest, EachWindowHasAButtonThatLeavesIt) {
  struct Case {
    WindowType window;
    const char* button;
  };
  // BonusLife is not in this list: its close button refuses taps at first, so the tests below
  // leave it step by step.
  for (const Case c :
       {Case{WindowType::Upgrade, "CloseUpgradeButton"}, Case{WindowType::AdsAlert, "WatchButton"},
        Case{WindowType::Settings, "SettingsExitButton"},
        Case{WindowType::GDPR, "GDPRAcceptButton"}, Case{WindowType::RateUs, "RateLaterButton"},
        Case{WindowType::Lose, "RestartButton"}, Case{WindowType::Win, "NextLevelButton"}}) {
    // A game of its own for each window keeps an advert or a reload set off by one button out of
    // the next case.
    GameHarness run;
    run.BootToGame();
    auto* manager = run.world().FindObjectOfType<WindowManager>();
    manager->OpenWindow(c.window, true);
    run.Frames(1);
    ASSERT_TRUE(run.Tap(c.button).ok()) << c.button;
    run.Seconds(8);  // an advert, a reward or a reload may come first
    // Looked up again, because a reload during the eight seconds destroys the manager found
    // before.
    manager = run.world().FindObjectOfType<WindowManager>();
    // Only the window that was left has to be gone; which one follows is not checked here.
    EXPECT_FALSE(manager->IsVisible(c.window)) << WindowTypeName(c.window);
  }
}

TEST_F(WindowExitsTest, PrivacyPolicyReturnsToTheSettingsByAcceptOrEscape) {
  ASSERT_TRUE(h.Tap("SettingsButton").ok());
  // Both passes begin and end in the settings window, so the second needs no new tap on
  // SettingsButton.
  for (bool escape : {false, true}) {
    ASSERT_TRUE(h.Tap("PrivacyPolicyButton").ok());
    ASSERT_EQ(windows->GetWindowType(), WindowType::GDPR);
    if (escape)
      Escape();
    else
      ASSERT_TRUE(h.Tap("GDPRAcceptButton").ok());
    EXPECT_EQ(windows->GetWindowType(), WindowType::Settings) << escape;
    EXPECT_TRUE(windows->IsVisible(WindowType::Settings));
    EXPECT_FALSE(windows->IsVisible(WindowType::GDPR));
  }
  ASSERT_TRUE(h.Tap("SettingsExitButton").ok());
  EXPECT_EQ(windows->GetWindowType(), WindowType::Game);
  // Two trips through the policy must not leave a pause behind once the settings close.
  EXPECT_FALSE(PauseManager::Instance()->IsPaused());
}

TEST_F(WindowExitsTest, DecliningTheBonusLifeAfterItsDelayThenTheRatingThenRetry) {
  FirstLoss();
  EXPECT_FALSE(h.Tap("BonusLifeCloseButton").ok());  // not during the first two seconds
  // The two-second delay is bracketed: the tap is refused after 1.9 s and accepted after 2.1 s.
  h.Seconds(1.9);
  EXPECT_FALSE(h.Tap("BonusLifeCloseButton").ok());
  h.Seconds(0.2);
  ASSERT_TRUE(h.Tap("BonusLifeCloseButton").ok());
  EXPECT_EQ(windows->GetWindowType(), WindowType::RateUs);  // the loss is final
  EXPECT_TRUE(GameStateHandler::Instance()->RunEnded());

  // Putting the rating off leads on to the Lose window and still makes CheckRateUs true.
  ASSERT_TRUE(h.Tap("RateLaterButton").ok());
  EXPECT_EQ(windows->GetWindowType(), WindowType::Lose);
  EXPECT_TRUE(User::CheckRateUs());
  ASSERT_TRUE(h.Tap("RestartButton").ok());
  EXPECT_TRUE(h.StepUntilReloaded());
}

TEST_F(WindowExitsTest, AWatchedBonusLifeAdvertResumesTheRunAtFullHealth) {
  const int full = Live().FullHealth();
  FirstLoss();
  ASSERT_TRUE(h.Tap("BonusLifeWatchButton").ok());
  // Waits for the window itself, with 10 as the limit, so the length of the advert is not assumed.
  ASSERT_TRUE(h.StepUntil([&] { return windows->GetWindowType() == WindowType::Game; }, 10));
  EXPECT_EQ(GameStateHandler::Instance()->GetGameState(), GameState::Game);
  EXPECT_EQ(Live().Health(), full);
  EXPECT_FALSE(windows->IsVisible(WindowType::BonusLife));
  EXPECT_TRUE(h.log().Contains("Get Bonus Life"));
}

// The win falls between the start of the advert and its reward. The reward still arrives and is
// logged, but it must not set the state back to Game or replace the window that the win opened.
TEST_F(WindowExitsTest, ARunWonWhileTheBonusLifeAdvertPlaysKeepsItsWinWindow) {
  FirstLoss();
  ASSERT_TRUE(h.Tap("BonusLifeWatchButton").ok());
  GameStateHandler::Instance()->ChangeState(GameState::Win);  // the army kills the last enemy
  const WindowType won = windows->GetWindowType();
  // A win may open the rating first, so either window is accepted and the one found is compared
  // below.
  ASSERT_TRUE(won == WindowType::Win || won == WindowType::RateUs) << WindowTypeName(won);
  // Without this wait the checks below would pass simply because the reward had not arrived yet.
  ASSERT_TRUE(h.StepUntil([&] { return h.log().Contains("Get Bonus Life"); }, 10));
  h.Frames(1);
  EXPECT_EQ(GameStateHandler::Instance()->GetGameState(), GameState::Win);
  EXPECT_EQ(windows->GetWindowType(), won);  // its button still leads on
  EXPECT_TRUE(windows->IsVisible(won));
}

}  // namespace
}  // namespace sf::testing
