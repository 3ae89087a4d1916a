#pragma once
#include <cstdint>

namespace sf {

// Tuning of one kind of enemy tower, read from data/towers/.
struct TowerData {
  int32_t healthPoints = 0;

  template <class V>
  void Fields(V& v) {
    v("healthPoints", healthPoints);
  }
};

}  // namespace sf
