#pragma once
#include "engine/scene/world.h"

namespace sf {

// A unit's bar floating over it in the world: the fill shrinks towards its left end as the
// health falls from its full value. It keeps level whichever way the unit turns.
class UnitHealthBar : public Component {
 public:
  WeakRef<GameObject> fill;  // set in the template: a part of the bar's full width
  float width = 1;           // of the fill at full health, in the bar's units

  void Start() override;
  void LateUpdate() override;

 private:
  void Show(int health);

  int fullHealth = 1;
};

}  // namespace sf
