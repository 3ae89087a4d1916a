#include "game/camera/camera_handler.h"

#include "game/camera/camera_target.h"

namespace sf {

void CameraHandler::Awake() {
  Singleton::Awake();
  if (VirtualCamera* cam = GetComponent<VirtualCamera>()) cam->SetFollowOffset(fromPos);
}

void CameraHandler::Start() {
  VirtualCamera* cam = GetComponent<VirtualCamera>();
  CameraTarget* point = CameraTarget::Instance();
  if (!cam || !point) return;
  cam->SetFollow(&point->transform());
  cam->SetLookAt(&point->transform());
}

void CameraHandler::Update() {
  const CameraTarget* point = CameraTarget::Instance();
  if (VirtualCamera* cam = GetComponent<VirtualCamera>())
    cam->SetDeadZone(point && point->ShowingTarget() ? Vec3(0) : restingDeadZone);
}

}  // namespace sf
