/*
 * Blends animation clips into per-bone poses as weighted sums. A pose is Reset, filled by AddClip
 * and AddPose, then either finished by ResolveBaseLayer or laid over a finished pose by
 * OverlayLayer. The summed weights tell how much of a channel was animated, and so how much of the
 * rest pose or the layer below shows through.
 */
#include "engine/anim/pose.h"

#include <algorithm>
#include <cmath>

namespace sf {
namespace {

// Rounds down, so negative time wraps too: -0.25 becomes 0.75.
double Fraction(double t) { return t - std::floor(t); }

// The rotation to add, turned into the hemisphere of what is summed so far.
Quat SameHemisphere(Quat q, const Pose& pose, size_t bone, std::span<const RestPose> rest) {
  const Quat& towards = pose.rotationWeight[bone] > 0 ? pose.rotation[bone] : rest[bone].rotation;
  return glm::dot(q, towards) < 0 ? -q : q;
}

}  // namespace

void Pose::Reset(size_t bones) {
  position.assign(bones, Vec3(0));
  // All four components are zero: this is an empty sum, not the identity rotation.
  rotation.assign(bones, Quat(0, 0, 0, 0));
  positionWeight.assign(bones, 0.0f);
  rotationWeight.assign(bones, 0.0f);
}

void AddClip(const AnimationClip& clip, std::span<const int> curveBones, double normalizedTime,
             float weight, std::span<const RestPose> rest, Pose& pose) {
  const double n = clip.loop() ? Fraction(normalizedTime) : std::clamp(normalizedTime, 0.0, 1.0);
  const float time = static_cast<float>(n) * clip.length();
  const auto& curves = clip.curves();
  for (size_t i = 0; i < curves.size(); ++i) {
    const BoneCurve& curve = curves[i];
    // curveBones needs an entry for each curve, and its values must be bones of the pose.
    const auto b = static_cast<size_t>(curveBones[i]);
    if (!curve.positions.empty()) {
      pose.position[b] += AnimationClip::Sample(curve.positions, time) * weight;
      pose.positionWeight[b] += weight;
    }
    if (!curve.rotations.empty()) {
      const Quat q =
          SameHemisphere(AnimationClip::SampleForBlend(curve.rotations, time), pose, b, rest);
      pose.rotation[b] += q * weight;
      pose.rotationWeight[b] += weight;
    }
  }
}

void AddPose(const Pose& from, float weight, std::span<const RestPose> rest, Pose& pose) {
  if (weight <= 0) return;
  for (size_t b = 0; b < rest.size(); ++b) {
    // from already holds weighted sums, so values and weights are scaled alike and their ratio is
    // kept.
    pose.position[b] += from.position[b] * weight;
    pose.positionWeight[b] += from.positionWeight[b] * weight;
    if (from.rotationWeight[b] <= 0) continue;
    pose.rotation[b] += SameHemisphere(from.rotation[b], pose, b, rest) * weight;
    pose.rotationWeight[b] += from.rotationWeight[b] * weight;
  }
}

void ResolveBaseLayer(std::span<const RestPose> rest, Pose& pose) {
  for (size_t b = 0; b < rest.size(); ++b) {
    const float wp = pose.positionWeight[b], wr = pose.rotationWeight[b];
    // A weight of 0.25 takes 0.75 of the rest position; from 1 upwards the sum is averaged
    // instead.
    if (wp >= 1)
      pose.position[b] /= wp;
    else
      pose.position[b] += rest[b].position * (1 - wp);
    // A weight above 1 needs no division, as that would change only the quaternion's length.
    if (wr < 1) pose.rotation[b] += rest[b].rotation * (1 - wr);
  }
}

void OverlayLayer(const Pose& layer, float layerWeight, Pose& pose) {
  for (size_t b = 0; b < layer.position.size(); ++b) {
    const float wp = layer.positionWeight[b], wr = layer.rotationWeight[b];
    if (wp > 0) {
      // A layer weight of 0.8 on a channel animated by 0.5 moves it 0.4 of the way to the layer's
      // average.
      const float f = layerWeight * std::min(wp, 1.0f);
      pose.position[b] += (layer.position[b] / wp - pose.position[b]) * f;
    }
    if (wr > 0) {
      const float f = layerWeight * std::min(wr, 1.0f);
      // The sums differ in length, so without normalising, f would not be the true share of each.
      const Quat under = glm::normalize(pose.rotation[b]);
      Quat over = glm::normalize(layer.rotation[b]);
      if (glm::dot(over, under) < 0) over = -over;
      pose.rotation[b] = under * (1 - f) + over * f;
    }
  }
}

}  // namespace sf
