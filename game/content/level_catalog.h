#pragma once
#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/scene/world.h"
#include "game/content/level_layout.h"

namespace sf {

// The levels read from the content folder; the template builders register each as an
// object template named TemplateName(i). Reading is strict: a bad file names the file and
// the field.
class LevelCatalog : public Subsystem {
 public:
  explicit LevelCatalog(World&) {}

  // A level file as read: its name under levels/ and what could be read of it.
  struct LevelFile {
    std::string name;
    LevelLayout layout;
  };

  // Reads <contentDir>/levels/levels.json and every level it lists. On failure returns
  // false with `error` set, one line per fault, and keeps no level.
  bool Load(const std::filesystem::path& contentDir, std::string* error);
  // As Load, but reads on past faults: every fault goes to `faults` as one line naming the
  // file and the field, and each level file that holds a JSON object is returned, as far as it
  // could be read.
  static std::vector<LevelFile> Read(const std::filesystem::path& contentDir,
                                     std::vector<std::string>& faults);
  // One level file's text, read and checked; false with the field at fault.
  static bool ParseLevel(const std::string& text, LevelLayout& layout, std::string* why);
  const std::vector<LevelLayout>& levels() const { return levels_; }
  static std::string TemplateName(size_t levelIndex) {
    return "Level " + std::to_string(levelIndex + 1);
  }
  static Vec3 ToVec3(const std::vector<float>& v) { return {v[0], v[1], v[2]}; }

 private:
  std::vector<LevelLayout> levels_;
};

}  // namespace sf
