#pragma once
#include <vector>

#include "client/render_view.h"
#include "engine/graphics/color.h"
#include "engine/graphics/material.h"

namespace sf {

class Graphics;

struct EffectVertex {
  Vec3 position;
  Color color;  // sRGB, straight alpha
  Vec3 uvSoft;  // uv, and 1 for a round soft particle
};

// Camera-facing triangles for every line, trail and particle of a frame, split by blend.
class EffectGeometry {
 public:
  void Build(Graphics& graphics, const RenderView& view, double now);
  const std::vector<EffectVertex>& alpha() const { return alpha_; }
  const std::vector<EffectVertex>& additive() const { return additive_; }

 private:
  struct StripPoint {
    Vec3 position;
    float width;
    Color color;
  };
  std::vector<EffectVertex>& Target(const Material* m) {
    return m && m->blend == BlendMode::Additive ? additive_ : alpha_;
  }
  void AddStrip(const std::vector<StripPoint>& points, const Material* material);
  void AddBillboard(Vec3 centre, float size, Color color, std::vector<EffectVertex>& out);

  Vec3 eye_{0};
  Vec3 right_{1, 0, 0};
  Vec3 up_{0, 1, 0};
  std::vector<StripPoint> strip_;
  std::vector<EffectVertex> alpha_;
  std::vector<EffectVertex> additive_;
};

}  // namespace sf
