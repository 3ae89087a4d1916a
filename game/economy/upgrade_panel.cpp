#include "game/economy/upgrade_panel.h"

#include "engine/inject/member_table.h"
#include "game/level/game_state_handler.h"
#include "game/camera/camera_manager.h"
#include "game/ui/window_manager.h"

namespace sf {

void UpgradePanel::Members(MemberTable& t) { t.Inject("windowManager", &UpgradePanel::windowManager); }

void UpgradePanel::OpenUpgradeMenu() {
  isOpened = true;
  if (CameraManager* cameras = CameraManager::Instance()) cameras->ChangeCamera(CameraManager::CameraTypes::UPGRADE);
  if (GameStateHandler* state = GameStateHandler::Instance()) state->ChangeState(GameState::OnUpgrade);
}

void UpgradePanel::CloseUpgradeMenu() {
  isOpened = false;
  if (CameraManager* cameras = CameraManager::Instance()) cameras->ChangeCameraToPrevoius();
  if (windowManager) windowManager->OpenWindow(WindowType::Game, true);
  if (GameStateHandler* state = GameStateHandler::Instance()) state->ChangeState(GameState::Game);
}

}  // namespace sf
