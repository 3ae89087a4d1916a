/*
 * Shows a level counted from one on a slider that starts at zero.
 */
#include "game/ui/base_upgrade_slider.h"

#include <fmt/format.h>

#include "engine/scene/game_object.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"

namespace sf {

void BaseUpgradeSlider::Awake() { slider = GetComponent<Slider>(); }

void BaseUpgradeSlider::SetSlider(int32_t level, int32_t maxLevel, int32_t) {
  if (Slider* s = slider.Get()) {
    s->minValue = 0;
    s->maxValue = static_cast<float>(maxLevel - 1);
    // Both ends are shifted down by one: level 2 of 3 becomes 1 on a range of 0 to 2, half full.
    s->SetValueWithoutNotify(static_cast<float>(level - 1));
  }
  if (Text* label = levelText.Get())
    label->text = level >= maxLevel ? MAX_TEXT : fmt::format("{}/{}", level, maxLevel);
}

}  // namespace sf
