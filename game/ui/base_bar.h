#pragma once
#include "engine/scene/world.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "game/core/world_state.h"

namespace sf {

// A slider with the value written beside it.
class BaseBar : public Component {
 public:
  void Awake() override;
  virtual void SetMaxValue(int maxValue, int currentValue);
  virtual void SetCurrentValue(int currentValue);

  WeakRef<Text> healthText;

 protected:
  WeakRef<Slider> slider;
};

class PlayerController;
class PlayerLive;

// The player's floating health bar: the one of the level, over the current body, showing
// its health against its full health.
class HealthBar : public BaseBar {
 public:
  static HealthBar* Instance() { return instance().Get(); }
  PlayerController* player = nullptr;
  void Awake() override;
  void Start() override;
  void Members(MemberTable& t) override;
  // Keeps the bar over its point on the vehicle, after the camera has moved.
  void LateUpdate() override;
  void Follow(GameObject& point) { followPoint = &point; }

 private:
  void Show(PlayerLive& live);

  static WeakRef<HealthBar>& instance() { return WorldState<WeakRef<HealthBar>, HealthBar>(); }
  WeakRef<GameObject> followPoint;
  WeakRef<PlayerLive> shown;  // the health component whose events the bar follows
};

}  // namespace sf
