/*
 * Converts keys and gamepad buttons to their script names and back. Both name tables are indexed
 * by enum value, so their order must follow the enums. Lookups by name lower-case the input and
 * scan the table; values past the end read as "unknown".
 */
#include "engine/input/keys.h"

#include <fmt/format.h>

#include <array>
#include <cctype>
#include <string>

namespace sf {
namespace {

constexpr size_t kKeyCount = static_cast<size_t>(Key::Count);
constexpr size_t kButtonCount = static_cast<size_t>(GamepadButton::Count);

// Built on the first call and kept until the program ends, which keeps the views handed out by
// KeyName valid.
const std::array<std::string, kKeyCount>& KeyNames() {
  static const auto names = [] {
    std::array<std::string, kKeyCount> n;
    n[0] = "unknown";
    // Relies on the letters being consecutive in the enum: A + 2 is C, named "c".
    for (int i = 0; i < 26; ++i)
      n[static_cast<size_t>(Key::A) + i] = std::string(1, static_cast<char>('a' + i));
    for (int i = 0; i < 10; ++i)
      n[static_cast<size_t>(Key::Num0) + i] = std::string(1, static_cast<char>('0' + i));
    // Follows the enum from Space to RightAlt; Space + 4 is Tab, the fifth name here. A key
    // inserted in that range needs its name at the same place.
    const char* named[] = {"space",     "enter",      "keypad-enter", "escape",
                           "tab",       "backspace",  "left",         "right",
                           "up",        "down",       "left-shift",   "right-shift",
                           "left-ctrl", "right-ctrl", "left-alt",     "right-alt"};
    for (size_t i = 0; i < std::size(named); ++i) n[static_cast<size_t>(Key::Space) + i] = named[i];
    for (int i = 0; i < 12; ++i) n[static_cast<size_t>(Key::F1) + i] = fmt::format("f{}", i + 1);
    return n;
  }();
  return names;
}

// Too few names would still compile and leave empty views at the end.
constexpr std::array<std::string_view, kButtonCount> kButtonNames = {
    "south",       "east",    "west",          "north",          "back",
    "start",       "guide",   "left-shoulder", "right-shoulder", "left-stick",
    "right-stick", "dpad-up", "dpad-down",     "dpad-left",      "dpad-right"};

std::string Lower(std::string_view s) {
  std::string out(s);
  // std::tolower is undefined for negative values other than EOF, hence the cast to unsigned char.
  for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

}  // namespace

std::string_view KeyName(Key key) {
  const auto i = static_cast<size_t>(key);
  return i < kKeyCount ? std::string_view(KeyNames()[i]) : "unknown";
}

std::optional<Key> KeyFromName(std::string_view name) {
  const std::string wanted = Lower(name);
  const auto& names = KeyNames();
  // Starts past Key::Unknown, so the text "unknown" gives nullopt and not a key.
  for (size_t i = 1; i < kKeyCount; ++i)
    if (names[i] == wanted) return static_cast<Key>(i);
  return std::nullopt;
}

std::string_view GamepadButtonName(GamepadButton button) {
  const auto i = static_cast<size_t>(button);
  return i < kButtonCount ? kButtonNames[i] : "unknown";
}

std::optional<GamepadButton> GamepadButtonFromName(std::string_view name) {
  const std::string wanted = Lower(name);
  // Starts at 0 because South, a real button, holds that value.
  for (size_t i = 0; i < kButtonCount; ++i)
    if (kButtonNames[i] == wanted) return static_cast<GamepadButton>(i);
  return std::nullopt;
}

}  // namespace sf
