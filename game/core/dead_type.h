/*
 * Numbers the three kinds of dead body with fixed values.
 */
#pragma once
#include <cstdint>

namespace sf {

enum class DeadType : int32_t { Stickman = 0, Vehicle = 1, Tower = 2 };

}  // namespace sf
