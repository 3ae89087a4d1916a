#pragma once
#include <cstdint>
#include <string_view>

namespace sf {

// 32-bit FNV-1a of the name's bytes: the same value in every run and on every machine, so
// hashes may be computed once per class and stored in data.
constexpr int32_t StringToHash(std::string_view name) {
  uint32_t h = 2166136261u;
  for (char c : name) {
    h ^= static_cast<uint8_t>(c);
    h *= 16777619u;
  }
  return static_cast<int32_t>(h);
}

}  // namespace sf
