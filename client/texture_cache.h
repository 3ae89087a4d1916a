#pragma once
#include <filesystem>
#include <string>
#include <unordered_map>

#include "client/gl.h"

namespace sf {

// Images named by materials, loaded from NAME.png in one folder on first use. A missing or
// unreadable image is logged once and the material is drawn untextured.
class TextureCache {
 public:
  explicit TextureCache(std::filesystem::path folder) : folder_(std::move(folder)) {}
  ~TextureCache();
  TextureCache(const TextureCache&) = delete;
  TextureCache& operator=(const TextureCache&) = delete;

  // 0 when there is no such image.
  GLuint Get(const std::string& name);

 private:
  std::filesystem::path folder_;
  std::unordered_map<std::string, GLuint> textures_;
};

}  // namespace sf
