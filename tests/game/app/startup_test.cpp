/*
 * Follows the game from boot to its first playable scene: how long it waits for the advertising
 * service, what the waiting screen shows, how the scene is wired and which set of managers it
 * gets. The timing tests use the wall clock and a fixed frame step, set before the boot. Later
 * tests restart the level to see which objects survive, and start from a damaged preferences file
 * to see what is kept.
 */
#include "engine/inject/container.h"
#include "engine/storage/file_io.h"
#include "engine/storage/storage.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/ads/ad_manager.h"
#include "game/app/game_starter.h"
#include "game/combat/bot_state_provider.h"
#include "game/level/game_state_handler.h"
#include "game/level/levels_manager.h"
#include "game/player/player_container.h"
#include "game/player/player_controller.h"
#include "game/save/user.h"
#include "game/tutorial/tutorial_manager.h"
#include "game/ui/window_manager.h"
#include "tests/game/analytics_probe.h"
#include "tests/game/game_harness.h"

namespace sf::testing {
namespace {

// Wall seconds from boot until the game scene is active.
double SecondsToGameScene(GameHarness& h) {
  // An EXPECT rather than an ASSERT, because a function that returns a value cannot use the fatal
  // form. After a timeout the time is still returned and the caller's limits fail too.
  h.Boot();
  EXPECT_TRUE(h.StepUntil([&] { return h.InGame(); }, 30));
  return h.world().clock().wallTime();
}

TEST(Startup, AReadyServiceLoadsTheGameSceneAfterAboutTwoSeconds) {
  GameHarness h;
  // A short frame step keeps rounding small: the upper limit of 2.05 s leaves room for five
  // frames.
  h.options().frameDt = 0.01;
  const double t = SecondsToGameScene(h);
  EXPECT_GE(t, 2.0);
  EXPECT_LE(t, 2.05);
}

TEST(Startup, ALateServiceIsWaitedFor) {
  GameHarness h;
  h.options().frameDt = 0.01;
  h.Boot();
  h.app().advertising().simulation.readySeconds = 4;
  ASSERT_TRUE(h.StepUntil([&] { return h.InGame(); }, 30));
  // The service is ready at 4 s and the scene follows one second later, so the total is 5 s.
  EXPECT_GE(h.world().clock().wallTime(), 5.0);
  EXPECT_LE(h.world().clock().wallTime(), 5.05);
}

TEST(Startup, AServiceThatNeverGetsReadyIsGivenUpAfterTenSeconds) {
  GameHarness h;
  h.options().adsNeverReady = true;
  h.options().frameDt = 0.05;
  const double t = SecondsToGameScene(h);
  EXPECT_GE(t, 12.0);  // 1 s, 10 s of waiting, 1 s
  EXPECT_LE(t, 12.2);
  EXPECT_TRUE(h.log().Contains("not ready after 10 s"));
}

TEST(Startup, WithoutAStartedAdvertisingServiceNoBannerShowsAndNoImpressionIsReported) {
  GameHarness h;
  h.options().adsNeverReady = true;
  h.options().frameDt = 0.05;
  SecondsToGameScene(h);
  h.Seconds(10);
  EXPECT_FALSE(h.app().advertising().bannerVisible());
  EXPECT_EQ(SentCount(h.world(), "ad_impression"), 0u);
  // The level start was sent, so the zero impressions above are not the result of analytics
  // sending nothing at all.
  EXPECT_EQ(SentCount(h.world(), "level_start"), 1u);
  EXPECT_TRUE(h.log().Contains("Banner: advertising service is not ready"));
}

TEST(Startup, TheWaitShowsTheGamesNameAndAMovingMark) {
  GameHarness h;
  h.options().adsNeverReady = true;
  h.Boot();
  // Three seconds in is well inside the readiness wait, which runs from about 1 s to 11 s when the
  // service stays unready.
  h.Seconds(3);
  ASSERT_FALSE(h.InGame());
  auto* title = h.world().Find("GameTitle");
  ASSERT_NE(title, nullptr);
  EXPECT_EQ(title->GetComponent<Text>()->text, "STEELFRONT");
  Image* ring = h.world().Find("LoadingRing")->GetComponent<Image>();
  const float before = ring->fillAmount;
  h.Seconds(0.25);
  EXPECT_NE(ring->fillAmount, before);
}

TEST(Startup, TheGameSceneIsRequestedOncePerStart) {
  GameHarness h;
  h.Boot();
  auto* starter = h.world().FindObjectOfType<GameStarter>();
  ASSERT_NE(starter, nullptr);
  starter->LoadScene();  // as the consent screen would, before the readiness wait ends
  starter->LoadScene();
  int loads = 0;
  // Counting starts after both requests, so the single load expected here must happen in a later
  // frame and not inside LoadScene. Eight seconds also leave time for the starter's own wait to
  // end, which must not load the scene again.
  h.world().onSceneLoaded.Subscribe([&](Scene&) { ++loads; });
  h.Seconds(8);
  EXPECT_EQ(loads, 1);
  EXPECT_TRUE(h.InGame());
}

TEST(Startup, WiringFillsEveryInjectedFieldAndThePlayerComesFirst) {
  GameHarness h;
  h.BootToGame();
  World& w = h.world();
  EXPECT_TRUE(w.activeScene().container().errors().empty());
  auto* controller = w.FindObjectOfType<PlayerController>();
  ASSERT_NE(controller, nullptr);
  // Identity is compared, not just presence: a second instance of a player or manager would
  // satisfy a null check and still split the game's state.
  EXPECT_EQ(w.FindObjectOfType<PlayerContainer>()->playerController, controller);
  EXPECT_EQ(BotStateProvider::Instance()->player, controller);
  auto* state = GameStateHandler::Instance();
  EXPECT_EQ(state->levelsManager, LevelsManager::Instance());
  EXPECT_EQ(state->windowManager, w.FindObjectOfType<WindowManager>());
  EXPECT_NE(state->tutorialManager, nullptr);
  EXPECT_EQ(w.activeScene().container().Resolve<ADManager>(), ADManager::Instance());
  EXPECT_NE(w.activeScene().container().Resolve<User>(), nullptr);
}

TEST(Startup, FirstRunGetsTheTutorialSetAndAReturningPlayerTheOrdinaryOne) {
  GameHarness first;
  first.BootToGame();
  EXPECT_NE(first.world().Find("TutorialManagers"), nullptr);
  EXPECT_EQ(first.world().Find("Managers"), nullptr);
  EXPECT_EQ(LevelsManager::Instance()->CurrentLevelNumber(), 1);

  // The first harness is still alive here, so the lookups below go through the second one's own
  // world.
  GameHarness returning;
  returning.options().level = 1;  // a returning player's level 1
  returning.BootToGame();
  EXPECT_NE(returning.world().Find("Managers"), nullptr);
  EXPECT_EQ(returning.world().Find("TutorialManagers"), nullptr);
}

TEST(Startup, ProjectObjectsOutliveSceneReloads) {
  GameHarness h;
  h.BootToGame();
  ADManager* ads = ADManager::Instance();
  // Held weakly: a new handler may well be allocated where the old one was.
  WeakRef<GameStateHandler> before = GameStateHandler::Instance();
  // Reloading the scene is what separates the two lifetimes: the ad manager must be the same
  // object afterwards, while the state handler must be a new one.
  LevelsManager::Instance()->RestartLevel(false);
  ASSERT_TRUE(h.StepUntilReloaded());
  EXPECT_EQ(ADManager::Instance(), ads);
  EXPECT_FALSE(before) << "the scene's handler went with the scene";
  ASSERT_NE(GameStateHandler::Instance(), nullptr);
  EXPECT_EQ(GameStateHandler::Instance()->CurrentTry(), 1);
}

TEST(Startup, ADamagedPreferencesFileIsMovedAsideAndTheGameStartsAfresh) {
  GameHarness h;
  // The text breaks off after a readable level 3. Nothing of it may be used: the game starts with
  // the tutorial set, and moving on stores level 2, where a salvaged 3 would have given a later
  // one.
  WriteFileAtomic(h.dataFolder() / "prefs.json", "{\"CurrentLevel\": 3, \"Coins\": ");
  h.ExpectError("prefs.json is damaged");
  h.BootToGame();
  EXPECT_TRUE(std::filesystem::exists(h.dataFolder() / "prefs.json.corrupt"));
  EXPECT_NE(h.world().Find("TutorialManagers"), nullptr) << "nothing stored: a first run";
  LevelsManager::Instance()->LoadNextLevel();
  h.Frames(1);
  EXPECT_NE(h.FileText("prefs.json").find("\"CurrentLevel\": 2"), std::string::npos);
}

}  // namespace
}  // namespace sf::testing
