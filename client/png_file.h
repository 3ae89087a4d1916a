#pragma once
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace sf {

// Writes RGBA bytes (top row first) as an opaque PNG; false with the reason in error.
bool WritePng(const std::filesystem::path& file, int width, int height, std::vector<uint8_t> rgba,
              std::string& error);

}  // namespace sf
