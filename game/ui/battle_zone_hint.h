#pragma once
#include "engine/core/object.h"
#include "engine/scene/component.h"

namespace sf {

class StartBattleArea;
class Text;

// On the game screen: says why standing in the battle-start zone starts nothing while no
// unit waits on the base.
class BattleZoneHint : public Component {
 public:
  WeakRef<Text> text;
  void Update() override;

 private:
  WeakRef<StartBattleArea> area_;
};

}  // namespace sf
