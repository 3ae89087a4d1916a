/*
 * Turns a screen arrow from the player toward a target every frame, moves it along its orbit and
 * records whether the target is off-screen. Update then calls the virtual ImageCheck, where the
 * base class shows the images by that flag and the home arrow adds a distance test and a camera
 * switch.
 */
#include "game/ui/way_pointer.h"

#include <cmath>

#include "engine/camera/camera.h"
#include "engine/camera/cameras.h"
#include "game/camera/camera_manager.h"
#include "game/player/player_controller.h"
#include "game/ui/home_point.h"

namespace sf {

PlayerController* WayPointer::Player() {
  // The search repeats on each call until a player is found, and again if that player is
  // destroyed.
  if (!player) player = world().FindObjectOfType<PlayerController>();
  return player.Get();
}

void WayPointer::Update() {
  GameObject* t = target.Get();
  PlayerController* p = Player();
  if (t && p) {
    const Vec3 d = t->transform().position() - p->transform().position();
    // A zero vector has no direction, and normalizing it would give NaN.
    if (glm::length(d) > 0) {
      const Vec3 n = glm::normalize(d);
      // Height is ignored: an offset of (3, 0, 3) gives 45 degrees.
      const float angle = std::atan2(n.z, n.x) * 57.29578f;
      transform().SetLocalEulerAngles({0, 0, angle});
      // The opposite turn cancels the pointer's own.
      if (RectTransform* i = icon.Get()) i->transform().SetLocalEulerAngles({0, 0, -angle});
      Orbit(angle);
    }
    if (Camera* cam = world().Get<Cameras>().Main()) {
      const Vec3 s = cam->WorldToScreenPoint(t->transform().position());
      const Vec2 screen = world().Get<Cameras>().screenSize();
      // Behind the camera counts as off-screen: its mirrored projection can land on screen.
      isOffScreen = s.z <= 0 || s.x <= 0 || s.y <= 0 || s.x >= screen.x || s.y >= screen.y;
    }
  }
  // Runs even without a target or player; the flag then keeps its last value.
  ImageCheck();
}

void WayPointer::Orbit(float angleDegrees) {
  if (orbitRadius <= 0) return;
  if (auto* rect = GetComponent<RectTransform>()) {
    const float a = angleDegrees / 57.29578f;
    // Remembered once, since adding the offset to the current position would make the arrow drift
    // further every frame.
    if (!rest_) rest_ = rect->anchoredPosition;
    rect->anchoredPosition = *rest_ + Vec2(std::cos(a), std::sin(a)) * orbitRadius;
  }
}

void WayPointer::ShowImages(bool shown) {
  // The images only: the pointer itself keeps running.
  if (Image* i = pointerImage.Get()) i->SetEnabled(shown);
  if (Image* i = iconImage.Get()) i->SetEnabled(shown);
}

void WayPointer::ImageCheck() { ShowImages(isOffScreen); }

void HomeWayPointer::Start() {
  if (HomePoint* home = HomePoint::Instance()) SetTarget(&home->gameObject());
}

void HomeWayPointer::ImageCheck() {
  GameObject* home = target.Get();
  PlayerController* p = Player();
  // A distance of exactly 50 already counts as far; a missing home or player counts as near.
  const bool far =
      home && p &&
      Distance(home->transform().position(), p->transform().position()) >= FAR_FROM_HOME;
  const bool away = far && isOffScreen;
  ShowImages(away);
  CameraManager* cameras = CameraManager::Instance();
  // The upgrade camera is left alone, though the images have been updated by now.
  if (!cameras || cameras->CurrentCamera() == CameraManager::CameraTypes::UPGRADE) return;
  if (away)
    cameras->ChangeCamera(CameraManager::CameraTypes::FOLLOW);
  else
    cameras->ChangeCameraToPrevoius();
}

}  // namespace sf
