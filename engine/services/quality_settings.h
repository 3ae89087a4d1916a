#pragma once
#include <string>
#include <vector>

#include "engine/core/event.h"
#include "engine/scene/world.h"

namespace sf {

// Named graphics presets, by index; the renderer reads the current one.
class QualitySettings : public Subsystem {
 public:
  explicit QualitySettings(World&) {}

  const std::vector<std::string>& levelNames() const { return names_; }
  int currentLevel() const { return current_; }
  const std::string& currentName() const { return names_[static_cast<size_t>(current_)]; }

  // An index outside the list is refused with a log line.
  bool SetLevel(int level);
  // At least one name; `current` must index it.
  bool SetLevels(std::vector<std::string> names, int current);

  Event<int> OnLevelChanged;

 private:
  std::vector<std::string> names_{"Low", "High"};
  int current_ = 1;
};

}  // namespace sf
