#include "game/economy/upgrade_panel.h"

#include "engine/inject/member_table.h"
#include "game/camera/camera_manager.h"
#include "game/level/game_state_handler.h"
#include "game/player/player_controller.h"
#include "game/player/player_live.h"

namespace sf {

void UpgradePanel::Members(MemberTable& t) { t.Inject("player", &UpgradePanel::player); }

void UpgradePanel::Start() {
  if (!player) return;
  // The vehicle takes its new speed, and its current body the new full health.
  OnSpeedChanged.Subscribe(*player, [p = player](float speed) { p->SetMovementSpeed(speed); });
  OnHpChanged.Subscribe(*player, [p = player](int full) {
    if (PlayerLive* live = p->GetPlayerLive()) live->SetFullHealth(full);
  });
}

void UpgradePanel::OpenUpgradeMenu() {
  isOpened = true;
  if (CameraManager* cameras = CameraManager::Instance())
    cameras->ChangeCamera(CameraManager::CameraTypes::UPGRADE);
  if (GameStateHandler* state = GameStateHandler::Instance())
    state->ChangeState(GameState::OnUpgrade);
}

void UpgradePanel::CloseUpgradeMenu() {
  isOpened = false;
  if (CameraManager* cameras = CameraManager::Instance()) cameras->ChangeCameraToPrevoius();
  WindowClosed.Raise();
  if (GameStateHandler* state = GameStateHandler::Instance()) state->ChangeState(GameState::Game);
}

}  // namespace sf
