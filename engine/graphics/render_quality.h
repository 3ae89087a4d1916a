#pragma once
#include <string>
#include <vector>

#include "engine/core/event.h"

namespace sf {

struct QualityPreset {
  std::string name;
  bool shadows = false;
  int shadowMapSize = 0;  // texels along one side of the sun's shadow map
  int msaaSamples = 0;
};

// Named graphics levels by index (0 lowest); the client reads the current one each frame.
class RenderQuality {
 public:
  RenderQuality();
  const std::vector<QualityPreset>& levels() const { return levels_; }
  int level() const { return level_; }
  const QualityPreset& current() const { return levels_[static_cast<size_t>(level_)]; }
  // An index outside the levels is logged and clamped.
  void SetLevel(int level);
  Event<int> onChanged;

 private:
  std::vector<QualityPreset> levels_;
  int level_;
};

}  // namespace sf
