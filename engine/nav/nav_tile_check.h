#pragma once
#include <cstdint>
#include <span>
#include <string>

namespace sf {

// Whether bytes are a Detour tile whose header, counts and indices agree with its data, so
// that Detour never reads outside it. Detour itself checks only the magic and version.
bool CheckDetourTile(std::span<const uint8_t> tile, std::string* error);

}  // namespace sf
