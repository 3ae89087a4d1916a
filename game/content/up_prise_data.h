#pragma once
#include <cstdint>

#include "engine/storage/json_record.h"

namespace sf {

inline constexpr const char* UP_PRISE_DATA_FILE = "up_prise_data.json";

// The upgrade prices' growth ("up_prise_data.json" under the content folder).
struct UpPriseData {
  int32_t upAmount = 20;  // percent added to a price from the third purchase of a direction on

  template <class V>
  void Fields(V& v) {
    v("upAmount", upAmount, ValueRange{0, 1000});
  }
};

}  // namespace sf
