#pragma once
#include <vector>

namespace sf {

// What one quality level means for drawing.
struct QualityPreset {
  bool shadows = false;
  int shadowMapSize = 0;  // texels along one side of the sun's shadow map
  int msaaSamples = 0;
};

// The render settings of each quality level by index (0 lowest). The current level is the
// services' QualitySettings; the client looks its preset up here.
class RenderQuality {
 public:
  const std::vector<QualityPreset>& levels() const { return levels_; }
  // Levels past the last use the last one; below zero, the first.
  const QualityPreset& ForLevel(int level) const;
  void SetLevels(std::vector<QualityPreset> levels);

 private:
  std::vector<QualityPreset> levels_{{false, 0, 0}, {true, 2048, 4}};
};

}  // namespace sf
