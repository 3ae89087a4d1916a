#include "engine/graphics/render_quality.h"

#include <algorithm>

#include "engine/core/log.h"

namespace sf {

RenderQuality::RenderQuality()
    : levels_{{"Low", false, 0, 0}, {"High", true, 2048, 4}}, level_(static_cast<int>(levels_.size()) - 1) {}

void RenderQuality::SetLevel(int level) {
  const int last = static_cast<int>(levels_.size()) - 1;
  if (level < 0 || level > last) {
    Log::Warning("Quality level {} does not exist; using {}", level, std::clamp(level, 0, last));
    level = std::clamp(level, 0, last);
  }
  if (level == level_) return;
  level_ = level;
  onChanged.Raise(level_);
}

}  // namespace sf
