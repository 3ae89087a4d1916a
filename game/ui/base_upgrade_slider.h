#pragma once
#include <cstdint>

#include "engine/core/object.h"
#include "engine/scene/component.h"

namespace sf {

class Slider;
class Text;

// An upgrade bar's level within the tier: a slider and "2/3", or "MAX" at the top.
class BaseUpgradeSlider : public Component {
 public:
  static constexpr const char* MAX_TEXT = "MAX";

  WeakRef<Slider> slider;  // on the same object, found when created
  WeakRef<Text> levelText;

  void Awake() override;
  // `subLevel` is not shown.
  void SetSlider(int32_t level, int32_t maxLevel, int32_t subLevel);
};

}  // namespace sf
