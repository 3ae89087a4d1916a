/*
 * Resolves font names to loaded fonts, reading each file on first request and keeping the outcome
 * in fonts_. Get tries the requested name and then the default one, both through Load.
 */
#include "engine/ui/font_library.h"

#include <algorithm>

#include "engine/core/log.h"

namespace sf {
namespace {

// Font names become file names: only plain names, never a path.
bool IsPlainName(std::string_view name) {
  // Refusing a leading dot rules out "..", and the character set below rules out path separators.
  if (name.empty() || name.front() == '.') return false;
  return std::all_of(name.begin(), name.end(), [](char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' ||
           c == '_' || c == '.';
  });
}

}  // namespace

std::filesystem::path FontLibrary::DefaultFolder() {
  return std::filesystem::path(SF_SOURCE_DATA_DIR) / "fonts";
}

void FontLibrary::SetFolder(std::filesystem::path folder) {
  folder_ = std::move(folder);
  // This destroys the loaded fonts, so pointers obtained from Get before this call must not be
  // used afterwards.
  fonts_.clear();
}

Font* FontLibrary::Get(std::string_view name) {
  if (Font* font = Load(name)) return font;
  return name == kDefaultFont ? nullptr : Load(kDefaultFont);
}

Font* FontLibrary::Load(std::string_view name) {
  // A null entry is a hit too: a failed name is not read or logged again until SetFolder clears
  // the map.
  if (auto it = fonts_.find(name); it != fonts_.end()) return it->second.get();
  std::unique_ptr<Font> font;
  if (!IsPlainName(name)) {
    Log::Error("Unknown font \"{}\": a font name is a plain file name without its .ttf", name);
  } else {
    std::string error;
    font = Font::Load(folder_ / (std::string(name) + ".ttf"), std::string(name), error);
    if (!font) Log::Error("Font \"{}\" could not be loaded: {}", name, error);
  }
  return fonts_.emplace(std::string(name), std::move(font)).first->second.get();
}

}  // namespace sf
