/*
 * Loads a PNG the first time its name is asked for and keeps the texture until the cache is
 * destroyed. Failures are stored as 0, so a bad name costs one attempt and one log line.
 */
#include "client/texture_cache.h"

#include <stb/stb_image.h>

#include <algorithm>

#include "engine/core/log.h"

namespace sf {
namespace {
// Plain names only: a material must not reach files outside the texture folder.
bool PlainName(const std::string& name) {
  return !name.empty() && std::all_of(name.begin(), name.end(), [](char c) {
    // The cast matters: isalnum is undefined for negative char values.
    return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '-' || c == ' ';
  });
}
}  // namespace

TextureCache::~TextureCache() {
  // Failed entries hold 0, which OpenGL skips.
  for (auto& [name, id] : textures_) glDeleteTextures(1, &id);
}

GLuint TextureCache::Get(const std::string& name) {
  if (auto it = textures_.find(name); it != textures_.end()) return it->second;
  GLuint id = 0;
  if (!PlainName(name)) {
    Log::Error("Texture name \"{}\" is not a plain name; drawing untextured", name);
  } else {
    const auto path = folder_ / (name + ".png");
    int w = 0, h = 0, channels = 0;
    // The final 4 forces four channels whatever the file holds, to match the GL_RGBA upload.
    stbi_uc* pixels = stbi_load(path.string().c_str(), &w, &h, &channels, 4);
    if (!pixels) {
      Log::Error("Texture \"{}\" cannot be read from {}: {}", name, path.string(),
                 stbi_failure_reason());
    } else {
      glGenTextures(1, &id);
      // A first load changes the active unit's texture binding; a cached hit does not.
      glBindTexture(GL_TEXTURE_2D, id);
      glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels);
      glGenerateMipmap(GL_TEXTURE_2D);
      glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
      glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
      stbi_image_free(pixels);
    }
  }
  // Reached after failures as well, which is what stops repeated loading.
  textures_.emplace(name, id);
  return id;
}

}  // namespace sf
