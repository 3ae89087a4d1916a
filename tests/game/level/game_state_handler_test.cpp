/*
 * Drives the game state handler straight through ChangeState and checks what each change sets off:
 * the window shown, the haptics played, the analytics sent and the events raised. A first loss
 * only offers a bonus life, while a win or a second loss ends the run, and later changes must then
 * have no effect. The fixture counts wins and losses through the handler's own events, so a
 * repeated report shows up as a wrong count.
 */
#include "game/level/game_state_handler.h"

#include "engine/storage/storage.h"
#include "game/audio/vibration.h"
#include "game/save/saver.h"
#include "game/save/setting_stats.h"
#include "game/save/stored_prefs.h"
#include "game/save/user.h"
#include "game/ui/window_manager.h"
#include "tests/game/analytics_probe.h"
#include "tests/game/combat/army_stand_ins.h"
#include "tests/game/game_harness.h"

namespace sf::testing {
namespace {

class GameStateHandlerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    h.options().level = 2;
    h.BootToGame();
    GuardGroup(h.world());
    state = GameStateHandler::Instance();
    windows = h.world().FindObjectOfType<WindowManager>();
    ASSERT_TRUE(state && windows);
    state->OnWinned.Subscribe([this] { ++winned; });
    state->OnLosed.Subscribe([this] { ++losed; });
  }
  size_t Sent(const char* name) { return SentCount(h.world(), name); }
  std::vector<HapticType> Played() {
    std::vector<HapticType> out;
    for (const auto& p : h.world().Get<Haptics>().played()) out.push_back(p.type);
    return out;
  }
  // These are the parameters of the latest event of any name, so a test reads them right after the
  // change it checks.
  Json Last() { return Json::parse(LastParameters(h.world())); }

  GameHarness h;
  GameStateHandler* state = nullptr;
  WindowManager* windows = nullptr;
  int winned = 0, losed = 0;
};

TEST_F(GameStateHandlerTest, TheRunStartsInGameAndReportsTheLevelStart) {
  EXPECT_EQ(state->GetGameState(), GameState::Game);
  ASSERT_EQ(Sent("level_start"), 1u);
  // The parameters are compared as one text, so the order of the keys matters as well as their
  // values.
  EXPECT_EQ(
      LastParameters(h.world()),
      R"({"level_number":1,"level_name":"01_Fixture2","level_count":1,"level_diff":"test","level_loop":0,)"
      R"("level_random":0,"level_type":"fixture","game_mode":"classic"})");
}

TEST_F(GameStateHandlerTest, AWinIsFinalAndReportedOnce) {
  // Marks the rating as answered. Otherwise the win would open the rating window in place of the
  // win window.
  User::SaveRateUsKey();
  // These three seconds are what the report must give as its time.
  h.Seconds(3);
  state->ChangeState(GameState::Win);
  // A repeated win, a loss and a return to the game are tried in turn. None may change the state,
  // raise the event again or send a second report.
  state->ChangeState(GameState::Win);
  state->ChangeState(GameState::Lose);
  state->ChangeState(GameState::Game);
  EXPECT_EQ(state->GetGameState(), GameState::Win);
  EXPECT_EQ(winned, 1);
  EXPECT_EQ(windows->GetWindowType(), WindowType::Win);
  EXPECT_EQ(Played(), std::vector<HapticType>{HapticType::Success});
  EXPECT_EQ(Sent("level_finish"), 1u);
  EXPECT_EQ(Last()["result"], "win");
  EXPECT_EQ(Last()["time"], 3);
  EXPECT_EQ(Last()["continue"], 0);
  EXPECT_EQ(StoredPrefs::GetInt("Tutorial", 0), 1);
}

TEST_F(GameStateHandlerTest, TheFirstLossOffersALifeAndTheSecondIsFinal) {
  User::SaveRateUsKey();
  state->ChangeState(GameState::Lose);
  EXPECT_EQ(state->GetGameState(), GameState::Lose);
  EXPECT_EQ(windows->GetWindowType(), WindowType::BonusLife);
  // The first loss moves on to try 2 without raising OnLosed or sending level_finish, since the
  // run can still continue. The failure haptic plays all the same.
  EXPECT_EQ(state->CurrentTry(), 2);
  EXPECT_EQ(losed, 0);
  EXPECT_EQ(Sent("level_finish"), 0u);
  EXPECT_EQ(Played(), std::vector<HapticType>{HapticType::Failure});

  state->ChangeState(GameState::Game);  // the bonus life was granted
  state->ChangeState(GameState::Lose);
  EXPECT_EQ(losed, 1);
  EXPECT_EQ(windows->GetWindowType(), WindowType::Lose);
  EXPECT_EQ(Sent("level_finish"), 1u);
  EXPECT_EQ(Last()["result"], "lose");

  state->ChangeState(GameState::Lose);  // a repeated final loss reports nothing more
  EXPECT_EQ(losed, 1);
  EXPECT_EQ(Sent("level_finish"), 1u);
  // The first two losses played one haptic each, and the third added none.
  EXPECT_EQ(Played().size(), 2u);
  EXPECT_EQ(windows->GetWindowType(), WindowType::Lose);
}

TEST_F(GameStateHandlerTest, UntilTheRatingIsAnsweredWinAndFinalLossOpenTheRatingWindow) {
  state->ChangeState(GameState::Lose);
  // The second loss is final even when the game was not resumed in between.
  state->ChangeState(GameState::Lose);
  EXPECT_EQ(windows->GetWindowType(), WindowType::RateUs);
  h.Restart();
  // The restart destroyed the world that the fixture's pointers belong to, so the handler and the
  // window manager are looked up again.
  GameStateHandler::Instance()->ChangeState(GameState::Win);
  EXPECT_EQ(h.world().FindObjectOfType<WindowManager>()->GetWindowType(), WindowType::RateUs);
}

TEST_F(GameStateHandlerTest, AWinAfterTheFinalLossIsIgnored) {
  User::SaveRateUsKey();
  state->ChangeState(GameState::Lose);
  state->ChangeState(GameState::Lose);
  state->ChangeState(GameState::Win);  // the army kills the last enemy after the player's death
  EXPECT_EQ(state->GetGameState(), GameState::Lose);
  EXPECT_EQ(winned, 0);
  EXPECT_EQ(windows->GetWindowType(), WindowType::Lose);
  EXPECT_EQ(Played(), (std::vector<HapticType>{HapticType::Failure, HapticType::Failure}));
  EXPECT_EQ(Sent("level_finish"), 1u);
  EXPECT_EQ(Last()["result"], "lose");
  // An ignored win must not leave its mark in the stored values either; an accepted one sets this
  // to 1.
  EXPECT_EQ(StoredPrefs::GetInt("Tutorial", 0), 0);
}

TEST_F(GameStateHandlerTest, AWinWhileTheBonusLifeIsOfferedStillCounts) {
  User::SaveRateUsKey();
  state->ChangeState(GameState::Lose);
  // After a single loss the run is still open, unlike after the second, so this win is taken and
  // reported as usual.
  state->ChangeState(GameState::Win);
  EXPECT_EQ(state->GetGameState(), GameState::Win);
  EXPECT_EQ(winned, 1);
  EXPECT_EQ(windows->GetWindowType(), WindowType::Win);
  EXPECT_EQ(Last()["result"], "win");
}

TEST_F(GameStateHandlerTest, AttackAndUpgradeRaiseTheirEvents) {
  h.Frames(1);  // the guard has joined its handler: an attack on no enemy is won at once
  int attacks = 0, upgrades = 0;
  state->OnAttackStarted.Subscribe([&] { ++attacks; });
  state->OnUpgrade.Subscribe([&] { ++upgrades; });
  state->ChangeState(GameState::Attack);
  state->ChangeState(GameState::OnUpgrade);
  // Going back to the game raises neither event, so both counts stay at one.
  state->ChangeState(GameState::Game);
  EXPECT_EQ(attacks, 1);
  EXPECT_EQ(upgrades, 1);
  EXPECT_EQ(state->GetGameState(), GameState::Game);
}

TEST_F(GameStateHandlerTest, TheStoredVibrationSettingSilencesHaptics) {
  // The second flag is the one switched off here. It is stored after the boot, so a setting read
  // only at start-up would still let the failure haptic play.
  Saver::Save(SettingStats{true, false, true}, "SETTINGS");
  state->ChangeState(GameState::Lose);
  EXPECT_TRUE(Played().empty());
}

}  // namespace
}  // namespace sf::testing
