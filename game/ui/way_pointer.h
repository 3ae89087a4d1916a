#pragma once
#include <optional>

#include "engine/scene/world.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"

namespace sf {

class CameraManager;
class PlayerController;

// A screen arrow from the player toward a place; shown while that place is off-screen.
class WayPointer : public Component {
 public:
  void Update() override;
  virtual void SetTarget(GameObject* newTarget) { target = newTarget; }
  bool IsOffScreen() const { return isOffScreen; }

  WeakRef<RectTransform> icon;  // kept upright
  // Interface rectangles are drawn unturned, so a pointer with a radius also stands that far
  // from its place, toward the target, as a compass mark does.
  float orbitRadius = 0;
  WeakRef<Image> iconImage;
  WeakRef<Image> pointerImage;

 protected:
  virtual void ImageCheck();
  void ShowImages(bool shown);
  PlayerController* Player();

  WeakRef<GameObject> target;
  bool isOffScreen = false;

 private:
  void Orbit(float angleDegrees);

  WeakRef<PlayerController> player;
  std::optional<Vec2> rest_;  // the place the orbit is around
};

// The arrow home. Far from home it also switches to the follow camera, and back near home.
class HomeWayPointer : public WayPointer {
 public:
  static constexpr float FAR_FROM_HOME = 50;
  void Start() override;

 protected:
  void ImageCheck() override;
};

}  // namespace sf
