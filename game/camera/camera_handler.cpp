/*
 * Points the virtual camera on this object at the shared follow point, then refreshes its dead
 * zone and offset on every update. Awake sets the offset before the first update. A camera or
 * follow point that is absent is skipped.
 */
#include "game/camera/camera_handler.h"

#include <algorithm>
#include <cmath>

#include "engine/camera/camera.h"
#include "engine/camera/cameras.h"
#include "game/camera/camera_target.h"

namespace sf {

Vec3 CameraHandler::FittedOffset() const {
  const Camera* camera = world().Get<Cameras>().Main();
  const float distance = glm::length(fromPos);
  if (!camera || frameWidth <= 0 || distance <= 0) return fromPos;
  const float halfWidthPerMetre =
      std::tan(glm::radians(camera->fieldOfView()) / 2) * camera->aspect();
  if (!(halfWidthPerMetre > 0)) return fromPos;
  // With a 60 degree view, aspect 0.5 and frameWidth 20, needed is about 34.6; the default offset
  // is 22.8 long, so it grows 1.52 times. A wide screen never shortens it.
  const float needed = frameWidth / 2 / halfWidthPerMetre;
  return fromPos * std::max(1.f, needed / distance);
}

void CameraHandler::Awake() {
  Singleton::Awake();
  if (VirtualCamera* cam = GetComponent<VirtualCamera>()) cam->SetFollowOffset(FittedOffset());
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
  if (VirtualCamera* cam = GetComponent<VirtualCamera>()) {
    cam->SetDeadZone(point && point->ShowingTarget() ? Vec3(0) : restingDeadZone);
    // The screen may turn or resize at any time.
    cam->SetFollowOffset(FittedOffset());
  }
}

}  // namespace sf
