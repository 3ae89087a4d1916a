#pragma once
#include <cstdint>

#include "engine/scene/component.h"

namespace sf {

// Holds whether the player has answered the rating window.
class User : public Component {
 public:
  static constexpr const char* RATE_US_KEY = "RATE_US";
  static constexpr int32_t TRUE_VALUE = 1;
  static constexpr int32_t FALSE_VALUE = 0;

  static bool CheckRateUs();
  static void SaveRateUsKey();
};

}  // namespace sf
