#pragma once
#include <algorithm>
#include <cstdint>
#include <limits>

namespace sf {

// `value` held within the 32-bit range.
inline int32_t SaturatedInt(int64_t value) {
  return static_cast<int32_t>(std::clamp<int64_t>(value, std::numeric_limits<int32_t>::min(),
                                                  std::numeric_limits<int32_t>::max()));
}

// `value` grown by `percent` % (the step truncated toward zero), held at the 32-bit limit.
inline int32_t RaisedByPercent(int32_t value, int32_t percent) {
  return SaturatedInt(value + static_cast<int64_t>(value) * percent / 100);
}

}  // namespace sf
