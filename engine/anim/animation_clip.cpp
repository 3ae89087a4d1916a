/*
 * Builds a clip from checked keys and events, keeping both in time order as they are added, which
 * the binary search behind sampling relies on. Each builder checks its values before it changes
 * anything, so a rejected one leaves the clip as it was. A bone's curve comes into being with its
 * first key.
 */
#include "engine/anim/animation_clip.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace sf {
namespace {

// Finds the first key not earlier than time: with keys at 0 and 1, a key at 0.5 goes between them
// and one at 1 overwrites the second. Times thus stay distinct, and Locate can divide by the gap
// between neighbours.
template <class Key, class V>
void InsertKey(std::vector<Key>& keys, float time, V value) {
  auto it = std::lower_bound(keys.begin(), keys.end(), time,
                             [](const Key& k, float t) { return k.time < t; });
  if (it != keys.end() && it->time == time)
    it->value = value;
  else
    keys.insert(it, Key{time, value});
}

}  // namespace

AnimationClip::AnimationClip(std::string name, float length, bool loop)
    : name_(std::move(name)), length_(length), loop_(loop) {
  // Negated so that a NaN length, which fails every comparison, is refused too.
  if (!(length > 0) || !std::isfinite(length))
    throw std::invalid_argument(
        fmt::format("clip \"{}\": length {} is not a positive number of seconds", name_, length));
}

void AnimationClip::CheckKeyTime(float time) const {
  if (!(time >= 0 && time <= length_))
    throw std::invalid_argument(
        fmt::format("clip \"{}\": key time {} is outside 0..{}", name_, time, length_));
}

// The reference holds only until another curve is added, since the vector may move.
BoneCurve& AnimationClip::CurveOf(std::string_view bone) {
  for (auto& c : curves_)
    if (c.bone == bone) return c;
  curves_.push_back({std::string(bone), {}, {}});
  return curves_.back();
}

AnimationClip& AnimationClip::AddPositionKey(std::string_view bone, float time, Vec3 position) {
  CheckKeyTime(time);
  if (!std::isfinite(position.x) || !std::isfinite(position.y) || !std::isfinite(position.z))
    throw std::invalid_argument(
        fmt::format("clip \"{}\": bone \"{}\" has a position that is not a number", name_, bone));
  InsertKey(CurveOf(bone).positions, time, position);
  return *this;
}

AnimationClip& AnimationClip::AddRotationKey(std::string_view bone, float time, Quat rotation) {
  CheckKeyTime(time);
  const float len = glm::length(glm::vec4(rotation.x, rotation.y, rotation.z, rotation.w));
  if (!(len > 1e-6f) || !std::isfinite(len))
    throw std::invalid_argument(
        fmt::format("clip \"{}\": bone \"{}\" has a rotation that is not a rotation", name_, bone));
  // Stored at unit length, because SampleForBlend reads the dot product of two keys as a cosine.
  InsertKey(CurveOf(bone).rotations, time, rotation / len);
  return *this;
}

AnimationClip& AnimationClip::AddEvent(float normalizedTime, std::string handler) {
  if (!(normalizedTime >= 0 && normalizedTime <= 1))
    throw std::invalid_argument(fmt::format("clip \"{}\": event \"{}\" at {} is outside 0..1",
                                            name_, handler, normalizedTime));
  if (handler.empty())
    throw std::invalid_argument(fmt::format("clip \"{}\": an event has no handler name", name_));
  // An event goes after those already at the same time, so equal times keep the order of adding.
  auto it = std::upper_bound(events_.begin(), events_.end(), normalizedTime,
                             [](float t, const AnimationEvent& e) { return t < e.normalizedTime; });
  events_.insert(it, {normalizedTime, std::move(handler)});
  return *this;
}

}  // namespace sf
