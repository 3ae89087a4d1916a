#pragma once
#include <cstdint>

#include "game/core/world_state.h"
#include "game/ui/base_bar.h"

namespace sf {

// A bar that counts levels: each time it fills it empties again and its level goes up.
class ProgressBar : public BaseBar {
 public:
  static ProgressBar* Instance() { return instance().Get(); }

  WeakRef<Text> levelText;
  int32_t Level() const { return level; }

  void Awake() override;
  void Start() override;
  void SetCurrentValue(int currentValue) override;

 private:
  void ShowLevel();
  static WeakRef<ProgressBar>& instance() {
    return WorldState<WeakRef<ProgressBar>, ProgressBar>();
  }

  int32_t level = 1;
};

}  // namespace sf
