/*
 * Evaluates curves and gradients by linear blending between neighbouring keys. The constructors
 * fill in missing keys and sort them, because Sample takes the first key at or after t as the
 * upper end.
 */
#include "engine/graphics/gradient.h"

#include <algorithm>

namespace sf {
namespace {

// Keys sorted by time; value between the two keys around t, clamped at the ends.
template <class K, class V>
V Sample(const std::vector<K>& keys, float t, V K::*value) {
  if (keys.empty()) return V{};
  if (t <= keys.front().time) return keys.front().*value;
  for (size_t i = 1; i < keys.size(); ++i) {
    if (t <= keys[i].time) {
      const K& a = keys[i - 1];
      const K& b = keys[i];
      const float span = b.time - a.time;
      // With keys (0, 1) and (0.5, 3), t = 0.25 gives f = 0.5 and the result 2.
      const float f = span > 0 ? (t - a.time) / span : 1.0f;
      return a.*value + (b.*value - a.*value) * f;
    }
  }
  return keys.back().*value;
}

template <class K>
void SortByTime(std::vector<K>& keys) {
  // Stability matters for keys that share a time: the first one given is the value at that time,
  // the last one starts the next stretch, which makes a hard step.
  std::stable_sort(keys.begin(), keys.end(),
                   [](const K& a, const K& b) { return a.time < b.time; });
}

}  // namespace

Curve::Curve(std::vector<Key> keys) : keys_(std::move(keys)) {
  if (keys_.empty()) keys_ = {{0, 1}};
  SortByTime(keys_);
}

float Curve::Evaluate(float t) const { return Sample(keys_, t, &Key::value); }

Gradient::Gradient(std::vector<ColorKey> colors, std::vector<AlphaKey> alphas)
    : colors_(std::move(colors)), alphas_(std::move(alphas)) {
  if (colors_.empty()) colors_ = {{0, Vec3(1)}};
  if (alphas_.empty()) alphas_ = {{0, 1}};
  SortByTime(colors_);
  SortByTime(alphas_);
}

Gradient Gradient::TwoColor(Color from, Color to) {
  return Gradient({{0, Vec3(from)}, {1, Vec3(to)}}, {{0, from.a}, {1, to.a}});
}

Color Gradient::Evaluate(float t) const {
  return Color(Sample(colors_, t, &ColorKey::color), Sample(alphas_, t, &AlphaKey::alpha));
}

}  // namespace sf
