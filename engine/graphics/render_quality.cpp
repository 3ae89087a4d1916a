/*
 * Looks up presets by clamped level; this needs a list that is never empty, so SetLevels refuses
 * an empty one and keeps the old.
 */
#include "engine/graphics/render_quality.h"

#include <algorithm>

#include "engine/core/log.h"

namespace sf {

const QualityPreset& RenderQuality::ForLevel(int level) const {
  // With two levels, level 5 gives index 1 and level -3 gives index 0.
  const int last = static_cast<int>(levels_.size()) - 1;
  return levels_[static_cast<size_t>(std::clamp(level, 0, last))];
}

void RenderQuality::SetLevels(std::vector<QualityPreset> levels) {
  if (levels.empty()) {
    Log::Error("Render quality needs at least one level; keeping the {} it has", levels_.size());
    return;
  }
  levels_ = std::move(levels);
}

}  // namespace sf
