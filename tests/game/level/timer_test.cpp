/*
 * Plays a level with a 90 second limit in stepped game time and checks the countdown through the
 * label text, the game state and the open window. The countdown drops by one each second, so the
 * tests mostly stop about half a second past a tick to keep clear of its edge. Pauses, a bonus
 * life and a win each change what later ticks do, and the last two tests cover a level without a
 * limit and the text format.
 */
#include "game/level/timer.h"

#include "engine/ui/text.h"
#include "game/core/pause_manager.h"
#include "game/level/game_state_handler.h"
#include "game/player/player_controller.h"
#include "game/player/player_live.h"
#include "game/save/user.h"
#include "game/ui/timer_display.h"
#include "game/ui/window_manager.h"
#include "tests/game/combat/army_stand_ins.h"
#include "tests/game/fixture_content.h"

namespace sf::testing {
namespace {

// The second fixture level with a limit of 90 s, and a guard so that the run is not won.
struct TimerTest : ::testing::Test {
  // Declared before the harness, so it is built first and destroyed last.
  FixtureContent content;
  GameHarness h;

  void SetUp() override {
    // The limit must be in the content before PlayLevel starts the level.
    Json level = content.Level("fixture_2.json");
    level["timeLimit"] = 90;
    content.SetLevel("fixture_2.json", level);
    content.PlayLevel(h, 2);
    User::SaveRateUsKey();
    GuardGroup(h.world());
  }
  GameObject& Label() { return *h.world().Find("TimerText"); }
  std::string Shown() { return Label().GetComponent<Text>()->text; }
  GameState State() { return GameStateHandler::Instance()->GetGameState(); }
  WindowType Window() { return h.world().FindObjectOfType<WindowManager>()->GetWindowType(); }
  PlayerLive& Live() { return *h.world().FindObjectOfType<PlayerController>()->GetPlayerLive(); }
};

TEST_F(TimerTest, CountsDownFromTheLimitAndLosesTheRunAfterItsSeconds) {
  EXPECT_TRUE(Label().activeInHierarchy());
  EXPECT_EQ(Shown(), "1:30");
  h.Seconds(1);
  EXPECT_EQ(Shown(), "1:29");
  h.Seconds(88.9);  // 89.93 s into the run
  EXPECT_EQ(Shown(), "0:1");
  EXPECT_EQ(State(), GameState::Game);
  // This crosses 90 s, so the ninetieth tick takes the last second and the run is lost.
  h.Seconds(0.1);
  EXPECT_EQ(Shown(), "0:0");
  EXPECT_EQ(State(), GameState::Lose);
  EXPECT_EQ(Window(), WindowType::BonusLife);  // the first loss of the run
  h.Seconds(3);
  EXPECT_EQ(Shown(), "0:0");
}

TEST_F(TimerTest, APauseHoldsTheShownTimeAndSkipsTheTicksItCovers) {
  h.Seconds(10.5);
  ASSERT_EQ(Shown(), "1:20");
  PauseManager::Instance()->SetPause(true);
  h.Seconds(3);
  EXPECT_EQ(Shown(), "1:20");
  PauseManager::Instance()->SetPause(false);
  // Ticks 11 to 13 fell in the pause and are not made up. The run now reaches 14.1 s, and tick 14
  // takes 80 to 79.
  h.Seconds(0.6);  // the next tick ends unpaused
  EXPECT_EQ(Shown(), "1:19");
  h.Seconds(1);
  EXPECT_EQ(Shown(), "1:18");
}

TEST_F(TimerTest, ABonusLifeStartsTheCountdownAgainFromTheFullLimit) {
  h.Seconds(30.5);
  ASSERT_EQ(Shown(), "1:0");
  // Damage equal to the health left loses the run by death, with 60 s still on the clock.
  Live().GetDamage(Live().Health());
  h.Seconds(3);
  EXPECT_EQ(Shown(), "1:0") << "the offer waits: no tick";
  ASSERT_TRUE(h.Tap("BonusLifeWatchButton").ok());
  ASSERT_TRUE(h.StepUntil([&] { return Window() == WindowType::Game; }, 10));
  EXPECT_EQ(Shown(), "1:30");
  h.Seconds(1.01);
  EXPECT_EQ(Shown(), "1:29");
  EXPECT_EQ(State(), GameState::Game);
  // With the 1.01 s before it this makes 90.01 s, just past the full new limit.
  h.Seconds(89);
  EXPECT_EQ(State(), GameState::Lose);
  EXPECT_EQ(Window(), WindowType::Lose) << "the second loss is final";
}

TEST_F(TimerTest, ALastTickDuringTheBonusLifeOfferDoesNotEndTheRun) {
  h.Seconds(89.5);
  ASSERT_EQ(Shown(), "0:1");
  Live().GetDamage(Live().Health());
  // One second is left and its tick falls due 0.5 s into the offer. It must not replace the offer
  // with the final loss window.
  h.Seconds(5);
  EXPECT_EQ(State(), GameState::Lose);
  EXPECT_EQ(Window(), WindowType::BonusLife);
  EXPECT_FALSE(GameStateHandler::Instance()->RunEnded());
}

TEST_F(TimerTest, AWinStopsTheCountdown) {
  h.Seconds(5.5);
  GameStateHandler::Instance()->ChangeState(GameState::Win);
  // Longer than the 85 s left, so a countdown still running would have turned the win into a loss.
  h.Seconds(100);
  EXPECT_EQ(Shown(), "1:25");
  EXPECT_EQ(State(), GameState::Win);
}

TEST(TimerAbsent, ALevelWithoutALimitHasNoCountdown) {
  GameHarness h;
  h.options().level = 2;
  h.BootToGame();
  GuardGroup(h.world());
  h.Seconds(2);
  EXPECT_EQ(h.world().FindObjectOfType<Timer>(), nullptr);
  ASSERT_NE(TimerDisplay::Instance(), nullptr);
  EXPECT_FALSE(TimerDisplay::Instance()->timerText->gameObject().activeInHierarchy());
}

TEST(TimerDisplayText, ShowsMinutesAndSecondsWithoutLeadingZerosAndDropsHours) {
  GameHarness h;
  h.BootToGame();
  TimerDisplay* display = TimerDisplay::Instance();
  ASSERT_NE(display, nullptr);
  // Minutes wrap at the hour: 3725 s is 1 h 2 min 5 s and shows as 2:5.
  const struct {
    float seconds;
    const char* shown;
  } cases[] = {{90, "1:30"}, {65, "1:5"}, {59, "0:59"}, {0, "0:0"}, {600, "10:0"}, {3725, "2:5"}};
  for (const auto& c : cases) {
    display->SetTime(c.seconds);
    EXPECT_EQ(display->timerText->text, c.shown) << c.seconds;
  }
}

}  // namespace
}  // namespace sf::testing
