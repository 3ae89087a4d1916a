#pragma once
#include <vector>

#include "engine/graphics/color.h"

namespace sf {

// A float over normalised time [0, 1], linear between keys, flat beyond the ends.
class Curve {
 public:
  struct Key {
    float time;
    float value;
  };
  Curve() = default;
  explicit Curve(std::vector<Key> keys);
  static Curve Constant(float value) { return Curve({{0, value}}); }
  static Curve Linear(float from, float to) { return Curve({{0, from}, {1, to}}); }

  float Evaluate(float t) const;
  const std::vector<Key>& keys() const { return keys_; }

 private:
  std::vector<Key> keys_{{0, 1}};
};

// Colour over normalised time: colour and alpha keys are blended separately.
class Gradient {
 public:
  struct ColorKey {
    float time;
    Vec3 color;
  };
  struct AlphaKey {
    float time;
    float alpha;
  };
  Gradient() = default;
  Gradient(std::vector<ColorKey> colors, std::vector<AlphaKey> alphas);
  static Gradient Solid(Color c) { return TwoColor(c, c); }
  static Gradient TwoColor(Color from, Color to);

  Color Evaluate(float t) const;

 private:
  std::vector<ColorKey> colors_{{0, Vec3(1)}};
  std::vector<AlphaKey> alphas_{{0, 1}};
};

}  // namespace sf
