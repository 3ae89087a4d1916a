#pragma once
#include <cstdint>

#include "engine/storage/json_record.h"

namespace sf {

enum class TierButtonState : int32_t {
  Locked = 0,
  Prise = 1,     // can be bought
  Unlocked = 2,  // bought
  Selected = 3,  // no look of its own
};

// The stored state of one tier button, under "TierButton_" + the tier's file name.
struct TierStats {
  TierButtonState tierButtonState = TierButtonState::Locked;

  template <class V>
  void Fields(V& v) {
    v("tierButtonState", tierButtonState, ValueRange{0, 3});
  }
};

// The stored record of the tier offer: the index of the highest tier bought (0: only the
// first), under "panelStat.json".
struct SwapPanelStat {
  int32_t tierIsBought = 0;

  template <class V>
  void Fields(V& v) {
    v("tierIsBought", tierIsBought, ValueRange{0, 4});
  }
};

}  // namespace sf
