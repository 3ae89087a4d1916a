/*
 * Keeps the layer names and a collision matrix with one 32-bit mask per layer, where bit b of
 * masks_[a] says that a collides with b. Every layer collides with every other, and with itself,
 * until IgnoreCollision clears bits. Lookups with a bad index return an empty name, false or an
 * empty mask and log nothing.
 */
#include "engine/physics/collision_layers.h"

#include "engine/core/log.h"

namespace sf {

CollisionLayers::CollisionLayers() {
  masks_.fill(kAllLayers);
  names_[0] = "Default";
}

bool CollisionLayers::SetName(int layer, std::string name) {
  if (!IsValid(layer)) {
    Log::Error("Layer index {} is outside 0..{}", layer, kCount - 1);
    return false;
  }
  // Empty names skip the duplicate check, so many layers can be unnamed; giving a layer its own
  // name again passes too.
  const int existing = name.empty() ? -1 : NameToLayer(name);
  if (existing >= 0 && existing != layer) {
    Log::Error("Layer name \"{}\" is already used by layer {}", name, existing);
    return false;
  }
  names_[layer] = std::move(name);
  return true;
}

const std::string& CollisionLayers::Name(int layer) const {
  static const std::string kNone;
  return IsValid(layer) ? names_[layer] : kNone;
}

int CollisionLayers::NameToLayer(std::string_view name) const {
  if (name.empty()) return -1;
  for (int i = 0; i < kCount; ++i)
    if (names_[i] == name) return i;
  return -1;
}

uint32_t CollisionLayers::GetMask(std::initializer_list<std::string_view> names) const {
  uint32_t mask = 0;
  for (std::string_view name : names) {
    const int layer = NameToLayer(name);
    if (layer < 0)
      Log::Error("Unknown layer \"{}\" in a layer mask", name);
    else
      mask |= 1u << layer;
  }
  return mask;
}

void CollisionLayers::IgnoreCollision(int a, int b, bool ignore) {
  if (!IsValid(a) || !IsValid(b)) {
    Log::Error("Cannot set the collision of layers {} and {}: valid layers are 0..{}", a, b,
               kCount - 1);
    return;
  }
  // Both rows are written to keep the matrix symmetric: ignoring 3 and 5 clears bit 5 of masks_[3]
  // and bit 3 of masks_[5].
  if (ignore) {
    masks_[a] &= ~(1u << b);
    masks_[b] &= ~(1u << a);
  } else {
    masks_[a] |= 1u << b;
    masks_[b] |= 1u << a;
  }
  ++revision_;
}

bool CollisionLayers::Collides(int a, int b) const {
  return IsValid(a) && IsValid(b) && (masks_[a] & (1u << b)) != 0;
}

uint32_t CollisionLayers::CollisionMask(int layer) const {
  return IsValid(layer) ? masks_[layer] : 0;
}

}  // namespace sf
