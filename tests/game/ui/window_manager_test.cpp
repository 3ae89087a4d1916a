/*
 * Windows are opened and closed by direct calls and by taps, and the tests check which are
 * visible, which one is current and what game state follows. The fixture boots the game and
 * records the upgrade-menu events. Two tests do without it: one builds a bare world with too few
 * windows, the other stops at the moment the game scene is in. A reload replaces the manager, so
 * it has to be found again before further use.
 */
#include "game/ui/window_manager.h"

#include "engine/ui/canvas_group.h"
#include "game/level/game_state_handler.h"
#include "game/level/levels_manager.h"
#include "tests/game/game_harness.h"

namespace sf::testing {
namespace {

class WindowManagerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    h.BootToGame();
    windows = h.world().FindObjectOfType<WindowManager>();
    ASSERT_NE(windows, nullptr);
    // Subscribed after the boot, so opened holds only what the test itself sets off.
    windows->OnUpgradeMenuOpened.Subscribe([this](bool upgrade) { opened.push_back(upgrade); });
  }
  // Lists windows in enum order, not in the order of opening, and expected lists must do the same.
  std::vector<WindowType> Visible() {
    std::vector<WindowType> out;
    for (int i = 0; i < kWindowTypeCount; ++i)
      if (windows->IsVisible(static_cast<WindowType>(i))) out.push_back(static_cast<WindowType>(i));
    return out;
  }
  GameHarness h;
  WindowManager* windows = nullptr;
  std::vector<bool> opened;
};

TEST_F(WindowManagerTest, TheGameWindowIsFirstAndOpeningWithCloseLeavesOnlyOne) {
  EXPECT_EQ(Visible(), std::vector<WindowType>{WindowType::Game});
  windows->OpenWindow(WindowType::Settings, true);
  windows->OpenWindow(WindowType::Settings, true);
  EXPECT_EQ(Visible(), std::vector<WindowType>{WindowType::Settings});
  // The second call raised the event too, although Settings was already open; false means that it
  // was not the upgrade window.
  EXPECT_EQ(opened, (std::vector<bool>{false, false}));
  windows->OpenWindow(WindowType::Upgrade, true);
  EXPECT_EQ(opened.back(), true);
  EXPECT_EQ(GameStateHandler::Instance()->GetGameState(), GameState::OnUpgrade);
  // Leaving by the button puts back both the Game window and the Game state.
  ASSERT_TRUE(h.Tap("CloseUpgradeButton").ok());
  EXPECT_EQ(Visible(), std::vector<WindowType>{WindowType::Game});
  EXPECT_EQ(GameStateHandler::Instance()->GetGameState(), GameState::Game);
}

TEST_F(WindowManagerTest, TheAdsAlertLiesOverTheGameAndClosingItKeepsTheGame) {
  // With false the windows already open stay, so Game remains visible while AdsAlert becomes the
  // current one.
  windows->OpenWindow(WindowType::AdsAlert, false);
  EXPECT_EQ(Visible(), (std::vector<WindowType>{WindowType::Game, WindowType::AdsAlert}));
  EXPECT_EQ(windows->GetWindowType(), WindowType::AdsAlert);
  windows->CloseWindow(WindowType::AdsAlert);
  EXPECT_EQ(Visible(), std::vector<WindowType>{WindowType::Game});
  windows->OpenWindow(WindowType::Settings, true);
  windows->CloseWindow(WindowType::Lose);  // closes what it is given, not the current one
  EXPECT_EQ(Visible(), std::vector<WindowType>{WindowType::Settings});
}

TEST_F(WindowManagerTest, TheWinAndLoseButtonsGoOnAndRestart) {
  windows->OpenWindow(WindowType::Win, true);
  EXPECT_TRUE(h.Tap("NextLevelButton").ok());
  ASSERT_TRUE(h.StepUntilReloaded());
  EXPECT_EQ(LevelsManager::Instance()->CurrentLevelNumber(), 2);
  // The old pointer led into the scene that the reload destroyed.
  windows = h.world().FindObjectOfType<WindowManager>();
  windows->OpenWindow(WindowType::Lose, true);
  EXPECT_TRUE(h.Tap("RestartButton").ok());
  ASSERT_TRUE(h.StepUntilReloaded());
  // Going on raised the number to 2; a restart keeps it there.
  EXPECT_EQ(LevelsManager::Instance()->CurrentLevelNumber(), 2);
  // The reload brought the Lose window back hidden.
  EXPECT_FALSE(h.Tap("RestartButton").ok()) << "a hidden window's button cannot be tapped";
}

TEST(WindowManagerData, FewerWindowsThanTypesIsCaughtAndNeverIndexedPast) {
  World world;
  // Captures before Awake runs, since the complaint about the window count is logged there.
  LogCapture log;
  GameObject& go = world.CreateObject("Canvas");
  auto& shown = go.AddComponent<CanvasGroup>();
  auto& wm = go.AddComponent<WindowManager>();
  wm.windows.emplace_back(&shown);
  // Called by hand once the list is filled, so the count check sees one window.
  wm.Awake();
  EXPECT_TRUE(log.Contains("needs 9 windows"));
  wm.OpenWindow(WindowType::Win, true);
  EXPECT_TRUE(log.Contains("No window Win"));
  // The refused window does not become current: the type is still Game.
  EXPECT_EQ(wm.GetWindowType(), WindowType::Game);
}

TEST(WindowManagerFirstFrame, OnlyTheGameWindowShowsInTheFrameTheSceneLoads) {
  // That frame is drawn before any window script starts: a window built shown flashes.
  GameHarness h;
  h.Boot();
  // Stops as soon as InGame holds, so no later frame can hide a window that was built shown.
  ASSERT_TRUE(h.StepUntil([&] { return h.InGame(); }, 30));
  auto* manager = h.world().FindObjectOfType<WindowManager>();
  ASSERT_NE(manager, nullptr);
  for (int i = 0; i < kWindowTypeCount; ++i) {
    const auto type = static_cast<WindowType>(i);
    EXPECT_EQ(manager->IsVisible(type), type == WindowType::Game) << WindowTypeName(type);
  }
}

}  // namespace
}  // namespace sf::testing
