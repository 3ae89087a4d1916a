#pragma once
#include <cstddef>
#include <span>
#include <vector>

#include "engine/anim/animation_clip.h"
#include "engine/core/math.h"

namespace sf {

// A bone's local pose where no playing clip animates it.
struct RestPose {
  Vec3 position{0};
  Quat rotation{1, 0, 0, 0};
  bool operator==(const RestPose&) const = default;
};

// Weighted sums of bone values and their weights, per channel. Rotations are summed in one
// hemisphere (that of the sum so far, else of the rest pose) so the sum blends.
struct Pose {
  std::vector<Vec3> position;
  std::vector<Quat> rotation;
  std::vector<float> positionWeight, rotationWeight;
  void Reset(size_t bones);
};

// Adds the clip at a normalised time (a looping clip wraps, another holds its ends), by
// weight; curveBones names the bone of each of its curves.
void AddClip(const AnimationClip& clip, std::span<const int> curveBones, double normalizedTime,
             float weight, std::span<const RestPose> rest, Pose& pose);
// Adds a pose summed before, by weight.
void AddPose(const Pose& from, float weight, std::span<const RestPose> rest, Pose& pose);
// The base layer's sum: channels it leaves (partly) unanimated take the rest pose.
// Rotations stay unnormalised: the transform normalises what it is given.
void ResolveBaseLayer(std::span<const RestPose> rest, Pose& pose);
// An upper layer's sum overrides the channels it animates, by its weight.
void OverlayLayer(const Pose& layer, float layerWeight, Pose& pose);

}  // namespace sf
