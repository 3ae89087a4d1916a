/*
 * Turns a full bar into a level gain: the base class sets the slider, then a slider at its maximum
 * is emptied and the label rewritten.
 */
#include "game/ui/progress_bar.h"

#include <fmt/format.h>

namespace sf {

void ProgressBar::Awake() {
  BaseBar::Awake();
  instance() = this;
}

void ProgressBar::Start() { ShowLevel(); }

void ProgressBar::SetCurrentValue(int currentValue) {
  BaseBar::SetCurrentValue(currentValue);
  Slider* s = slider.Get();
  if (!s || s->value() < s->maxValue) return;
  // Going back to the minimum drops any excess, and one call adds at most one level.
  s->SetValueWithoutNotify(s->minValue);
  level += 1;
  ShowLevel();
}

void ProgressBar::ShowLevel() {
  if (Text* label = levelText.Get()) label->text = fmt::format("Lvl. {}", level);
}

}  // namespace sf
