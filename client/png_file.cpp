/*
 * Checks a picture's size, makes it opaque, creates the folder and writes the PNG.
 */
#include "client/png_file.h"

#include <stb/stb_image_write.h>

namespace sf {

bool WritePng(const std::filesystem::path& file, int width, int height, std::vector<uint8_t> rgba,
              std::string& error) {
  if (width <= 0 || height <= 0 ||
      rgba.size() != static_cast<size_t>(width) * static_cast<size_t>(height) * 4) {
    error = "picture size does not match its pixels";
    return false;
  }
  for (size_t i = 3; i < rgba.size(); i += 4) rgba[i] = 255;  // blended effects leave alpha below 1
  // The folder error is not read: if the folder can't be made, the write below fails and reports
  // it.
  std::error_code ec;
  if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ec);
  if (!stbi_write_png(file.string().c_str(), width, height, 4, rgba.data(), width * 4)) {
    error = "cannot write " + file.string();
    return false;
  }
  return true;
}

}  // namespace sf
