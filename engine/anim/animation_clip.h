#pragma once
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/math.h"

namespace sf {

struct PositionKey {
  float time;  // seconds from the clip's start
  Vec3 value;
};
struct RotationKey {
  float time;
  Quat value;
};

// The keys of one bone. `bone` is a '/'-separated path of names below the animator's
// object; "" is that object itself.
struct BoneCurve {
  std::string bone;
  std::vector<PositionKey> positions;  // sorted by time; empty: position not animated
  std::vector<RotationKey> rotations;
};

// Calls the handler of that name on the animator object's components.
struct AnimationEvent {
  float normalizedTime;  // 0 = start of the clip, 1 = its end
  std::string handler;
};

// Keyframed local positions and rotations of a skeleton's bones. Builders throw
// std::invalid_argument on values that cannot be played (the message says which).
class AnimationClip {
 public:
  AnimationClip(std::string name, float length, bool loop);

  // A key at a time that already has one replaces it.
  AnimationClip& AddPositionKey(std::string_view bone, float time, Vec3 position);
  AnimationClip& AddRotationKey(std::string_view bone, float time, Quat rotation);
  AnimationClip& AddEvent(float normalizedTime, std::string handler);

  const std::string& name() const { return name_; }
  float length() const { return length_; }
  bool loop() const { return loop_; }
  const std::vector<BoneCurve>& curves() const { return curves_; }
  const std::vector<AnimationEvent>& events() const { return events_; }  // sorted by time

  // Values between keys are interpolated (rotations along the shorter arc); before the
  // first key and after the last one they hold. The keys must not be empty.
  // Inline: the animator samples every bone of every playing clip each frame.
  static Vec3 Sample(const std::vector<PositionKey>& keys, float time) {
    const auto [i, f] = Locate(keys, time);
    if (f == 0.0f) return keys[i].value;
    return keys[i].value + (keys[i + 1].value - keys[i].value) * f;
  }
  static Quat Sample(const std::vector<RotationKey>& keys, float time) {
    return glm::normalize(SampleForBlend(keys, time));
  }
  // Sample without the final normalisation between close keys (up to 0.5% short of unit
  // length there), for weighted sums that are normalised once at the end.
  static Quat SampleForBlend(const std::vector<RotationKey>& keys, float time) {
    const auto [i, f] = Locate(keys, time);
    // A bone held between equal keys stays bit for bit: a blend of a with itself wanders in
    // the last bits, and every wander is a write to the bone.
    if (f == 0.0f || keys[i].value == keys[i + 1].value) return keys[i].value;
    const Quat a = keys[i].value;
    Quat b = keys[i + 1].value;
    float cosine = glm::dot(a, b);
    if (cosine < 0) {
      b = -b;
      cosine = -cosine;
    }
    // Close keys: a lerp is indistinguishable from slerp and much cheaper.
    if (cosine > 0.98f) return a * (1 - f) + b * f;
    return glm::slerp(a, b, f);
  }

 private:
  // Index of the last key at or before `time`, and the fraction towards the next one.
  template <class Key>
  static std::pair<size_t, float> Locate(const std::vector<Key>& keys, float time) {
    const size_t n = keys.size();
    if (n == 1 || time <= keys[0].time) return {0, 0.0f};
    if (time >= keys[n - 1].time) return {n - 1, 0.0f};
    size_t i = 0;  // keys[i].time < time < keys[n - 1].time
    for (size_t step = n / 2; step > 0; step /= 2)
      while (i + step < n && keys[i + step].time <= time) i += step;
    return {i, (time - keys[i].time) / (keys[i + 1].time - keys[i].time)};
  }

  BoneCurve& CurveOf(std::string_view bone);
  void CheckKeyTime(float time) const;

  std::string name_;
  float length_;
  bool loop_;
  std::vector<BoneCurve> curves_;
  std::vector<AnimationEvent> events_;
};

}  // namespace sf
