#pragma once
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/scene/world.h"
#include "engine/ui/font.h"

namespace sf {

// Fonts by name ("DejaVuSans", "DejaVuSans-Bold"), loaded once from "<name>.ttf" in the
// fonts folder. An unknown or unreadable font is logged once and the default font stands
// in for it.
class FontLibrary : public Subsystem {
 public:
  static constexpr std::string_view kDefaultFont = "DejaVuSans";

  explicit FontLibrary(World&) : folder_(DefaultFolder()) {}
  // The data/fonts folder of the source tree; the app may point elsewhere.
  static std::filesystem::path DefaultFolder();
  void SetFolder(std::filesystem::path folder);

  // Null only when neither the font nor the default font can be loaded.
  Font* Get(std::string_view name);

 private:
  Font* Load(std::string_view name);

  std::filesystem::path folder_;
  std::map<std::string, std::unique_ptr<Font>, std::less<>> fonts_;  // a null entry failed to load
};

}  // namespace sf
