/*
 * Switches between named quality presets by index, refusing an index outside the list and raising
 * the event only when the level is set anew.
 */
#include "engine/services/quality_settings.h"

#include "engine/core/log.h"

namespace sf {

bool QualitySettings::SetLevel(int level) {
  if (level < 0 || level >= static_cast<int>(names_.size())) {
    Log::Error("Quality level {} refused: there are {} levels", level, names_.size());
    return false;
  }
  if (level == current_) return true;
  current_ = level;
  OnLevelChanged.Raise(level);
  return true;
}

bool QualitySettings::SetLevels(std::vector<std::string> names, int current) {
  if (names.empty() || current < 0 || current >= static_cast<int>(names.size())) {
    Log::Error("Quality levels refused: {} names, current {}", names.size(), current);
    return false;
  }
  names_ = std::move(names);
  // -1 matches no valid index, so SetLevel raises the event even when the new index equals the old
  // one.
  current_ = -1;
  return SetLevel(current);
}

}  // namespace sf
