/*
 * Switches views by priority: the current camera gets 1 and the others 0. Changing view pushes the
 * one being left onto a history, and going back pops it. Start aims the cameras at one shared
 * follow point, so a switch alters only the framing.
 */
#include "game/camera/camera_manager.h"

#include <algorithm>

#include "game/camera/camera_target.h"

namespace sf {

const char* CameraTypeName(CameraManager::CameraTypes type) {
  switch (type) {
    case CameraManager::CameraTypes::BASE:
      return "BASE";
    case CameraManager::CameraTypes::UPGRADE:
      return "UPGRADE";
    case CameraManager::CameraTypes::FOLLOW:
      return "FOLLOW";
  }
  return "?";
}

void CameraManager::Awake() {
  Singleton::Awake();
  ChangeCamera(CameraTypes::BASE);  // already live: the set-up's priorities stay
}

void CameraManager::Start() {
  CameraTarget* point = CameraTarget::Instance();
  if (!point) return;
  for (auto& ref : cameras)
    if (VirtualCamera* cam = ref.Get()) {
      cam->SetFollow(&point->transform());
      cam->SetLookAt(&point->transform());
    }
}

void CameraManager::ChangeCamera(CameraTypes cameraType) {
  if (cameraType == currentCamera) return;
  // Keeps the current view out of the history. From BASE, UPGRADE, FOLLOW, a change to BASE turns
  // the history from BASE, UPGRADE into UPGRADE, FOLLOW.
  std::erase(history_, cameraType);
  history_.push_back(currentCamera);
  currentCamera = cameraType;
  ApplyPriorities();
}

void CameraManager::ChangeCameraToPrevoius() {
  if (history_.empty()) return;
  currentCamera = history_.back();
  history_.pop_back();
  ApplyPriorities();
}

void CameraManager::ApplyPriorities() {
  for (auto& ref : cameras)
    if (VirtualCamera* cam = ref.Get()) cam->SetPriority(0);
  const auto index = static_cast<size_t>(currentCamera);
  if (index < cameras.size())
    if (VirtualCamera* cam = cameras[index].Get()) cam->SetPriority(1);
}

}  // namespace sf
