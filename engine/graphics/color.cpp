/*
 * Reads a colour two hex digits at a time, each pair scaled from 0..255 to 0..1.
 */
#include "engine/graphics/color.h"

#include <charconv>

#include "engine/core/log.h"

namespace sf {

Color ColorFromHex(std::string_view hex) {
  const Color kInvalid{1, 0, 1, 1};
  if (hex.starts_with('#')) hex.remove_prefix(1);
  if (hex.size() != 6 && hex.size() != 8) {
    Log::Error("Bad colour \"{}\": expected #RRGGBB or #RRGGBBAA", hex);
    return kInvalid;
  }
  // Alpha starts at 1, so six digits give an opaque colour.
  Color c{0, 0, 0, 1};
  for (size_t i = 0; i < hex.size() / 2; ++i) {
    unsigned value = 0;
    const char* first = hex.data() + i * 2;
    auto [end, ec] = std::from_chars(first, first + 2, value, 16);
    // from_chars accepts "1G" as 1, so the end position is checked too.
    if (ec != std::errc{} || end != first + 2) {
      Log::Error("Bad colour \"{}\": not a hexadecimal number", hex);
      return kInvalid;
    }
    c[static_cast<int>(i)] = static_cast<float>(value) / 255.0f;
  }
  return c;
}

}  // namespace sf
