/*
 * Moves the player's transform on and off the upgrade area of the second fixture level and checks
 * how waiting there fills a gauge and opens the upgrade window. Each test counts frames, since the
 * wait is measured in steps of the running world, and the frames that Stand itself runs belong to
 * the count. Opening also switches the window, the game state and the camera, and closing must
 * bring them back. After closing, the player has to leave before a new wait can begin.
 */
#include "game/economy/upgrade_area.h"

#include <gtest/gtest.h>

#include "engine/physics/collider.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/slider.h"
#include "game/camera/camera_manager.h"
#include "game/economy/upgrade_panel.h"
#include "game/level/game_state_handler.h"
#include "game/player/player_controller.h"
#include "game/ui/window_manager.h"
#include "tests/game/game_harness.h"

namespace sf::testing {
namespace {

class UpgradeAreaTest : public ::testing::Test {
 protected:
  void SetUp() override {
    h.options().level = 2;
    h.BootToGame();
    area = h.world().FindObjectOfType<UpgradeArea>();
    panel = UpgradePanel::Instance();
    windows = h.world().FindObjectOfType<WindowManager>();
    ASSERT_TRUE(area && panel && windows);
    tank = &h.world().FindObjectOfType<PlayerController>()->transform();
    away = tank->position();
  }
  // Moving the transform alone changes nothing until frames run, so Stand steps the world as well.
  // The way out is the tank's starting position, which must lie outside the area.
  void Stand(bool inArea, int frames = 2) {
    tank->SetPosition(inArea ? area->transform().position() : away);
    h.Frames(frames);
  }
  float Gauge() { return area->slider.Get()->value(); }
  float GaugeAlpha() { return area->sliderGroup.Get()->alpha; }

  GameHarness h;
  UpgradeArea* area = nullptr;
  UpgradePanel* panel = nullptr;
  WindowManager* windows = nullptr;
  Transform* tank = nullptr;
  Vec3 away{0};
};

TEST_F(UpgradeAreaTest, WaitingFortyFiveStepsOpensTheWindowOnceUntilThePlayerLeaves) {
  EXPECT_EQ(GaugeAlpha(), 0);
  Stand(true);
  EXPECT_EQ(GaugeAlpha(), 1);
  EXPECT_GT(Gauge(), 0);
  // One step of 0.01 a frame at 60 frames a second: 45 of them fill the gauge.
  h.Frames(40);
  EXPECT_FALSE(panel->IsOpened());
  // Stand ran 2 frames and the call above 40, so 42 steps were too few. These 5 make 47, past the
  // 45 needed.
  h.Frames(5);
  EXPECT_TRUE(panel->IsOpened());
  EXPECT_FLOAT_EQ(Gauge(), UpgradeArea::FILL_MAX);
  EXPECT_EQ(GaugeAlpha(), 0);
  EXPECT_EQ(windows->GetWindowType(), WindowType::Upgrade);
  EXPECT_EQ(GameStateHandler::Instance()->GetGameState(), GameState::OnUpgrade);
  EXPECT_EQ(CameraManager::Instance()->CurrentCamera(), CameraManager::CameraTypes::UPGRADE);

  ASSERT_TRUE(h.Tap("CloseUpgradeButton").ok());
  EXPECT_FALSE(panel->IsOpened());
  EXPECT_EQ(windows->GetWindowType(), WindowType::Game);
  EXPECT_EQ(GameStateHandler::Instance()->GetGameState(), GameState::Game);
  EXPECT_NE(CameraManager::Instance()->CurrentCamera(), CameraManager::CameraTypes::UPGRADE);
  // Sixty frames would fill the gauge again if a wait could start without leaving first.
  h.Frames(60);
  EXPECT_FALSE(panel->IsOpened()) << "still standing there";
  EXPECT_EQ(GaugeAlpha(), 0);

  Stand(false);
  Stand(true, 60);
  EXPECT_TRUE(panel->IsOpened()) << "back after leaving";
}

TEST_F(UpgradeAreaTest, LeavingBeforeTheGaugeIsFullCancelsIt) {
  Stand(true, 30);
  Stand(false);
  EXPECT_EQ(GaugeAlpha(), 0);
  EXPECT_FALSE(area->PlayerInArea());
  h.Frames(60);
  EXPECT_FALSE(panel->IsOpened());
  // Had the first wait been kept, its 30 frames and these 44 would make 74 and the window would be
  // open.
  Stand(true, 44);
  EXPECT_FALSE(panel->IsOpened()) << "a new wait starts from an empty gauge";
  h.Frames(4);
  EXPECT_TRUE(panel->IsOpened());
}

TEST_F(UpgradeAreaTest, LeavingAndComingBackWithinOneStepLeavesOneWait) {
  Stand(true, 10);
  Collider* body = tank->gameObject().GetComponentInChildren<Collider>();
  ASSERT_TRUE(body);
  // Out and in again before the waiting step ends: the old wait must not carry on.
  area->OnTriggerExit(*body);
  area->OnTriggerStay(*body);
  // The first wait would now stand at 10 + 40 = 50 steps, the new one only at 40. The 8 further
  // frames bring the new one to 48.
  h.Frames(40);
  EXPECT_FALSE(panel->IsOpened()) << "the wait started first would open the window now";
  h.Frames(8);
  EXPECT_TRUE(panel->IsOpened());
}

}  // namespace
}  // namespace sf::testing
