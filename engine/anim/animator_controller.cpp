/*
 * Builds the tables an animator plays from, checking each addition and turning names into indices
 * as it arrives. Because a state's parameter and clip names are resolved at once, parameters,
 * clips and the layer have to be added before the state that uses them. Entries are only appended,
 * so an index stays good once handed out. A builder that rejects its input throws before it has
 * changed the controller, while the public lookups report a miss as -1.
 */
#include "engine/anim/animator_controller.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace sf {
namespace {
[[noreturn]] void Fail(std::string message) { throw std::invalid_argument(std::move(message)); }
}  // namespace

void AnimatorController::AddParameter(std::string name, float defaultValue) {
  if (name.empty()) Fail("a parameter has no name");
  if (!std::isfinite(defaultValue))
    Fail(fmt::format("parameter \"{}\": value is not a number", name));
  // Parameters are found by hash alone, so a second name with an equal hash could never be
  // reached; it is refused like a true duplicate.
  const int32_t hash = StringToHash(name);
  if (FindParameter(hash) >= 0)
    Fail(fmt::format("parameter \"{}\" is declared twice (or its hash is taken)", name));
  parameters_.push_back({std::move(name), hash, defaultValue});
}

void AnimatorController::AddClip(AnimationClip clip) {
  if (FindClip(clip.name()) >= 0) Fail(fmt::format("clip \"{}\" is declared twice", clip.name()));
  // One slot list per clip, in step with clips_: entry i of both describes the same clip. The name
  // check has to come first, or a refused clip would leave a stray list behind.
  std::vector<int>& slots = curveBones_.emplace_back();
  for (const BoneCurve& curve : clip.curves()) {
    auto it = std::find(bones_.begin(), bones_.end(), curve.bone);
    // The index is taken before push_back, which may invalidate the iterator. Bones are numbered
    // by first use across the clips: with curves for A, B in one clip and B, C in the next, the
    // slot lists are {0, 1} and {1, 2}.
    const int bone = static_cast<int>(it - bones_.begin());
    if (it == bones_.end()) {
      bones_.push_back(curve.bone);
      boneChannels_.push_back(0);
    }
    // Channels add up over all clips: a bone moved in one clip and rotated in another ends with 1
    // | 2 = 3.
    if (!curve.positions.empty()) boneChannels_[bone] |= kPosition;
    if (!curve.rotations.empty()) boneChannels_[bone] |= kRotation;
    slots.push_back(bone);
  }
  clips_.push_back(std::move(clip));
}

int AnimatorController::AddLayer(std::string name, float weight) {
  // Written as a negated range test so that NaN, which fails both comparisons, is refused too.
  if (!(weight >= 0 && weight <= 1))
    Fail(fmt::format("layer \"{}\": weight {} is outside 0..1", name, weight));
  if (FindLayer(name) >= 0) Fail(fmt::format("layer \"{}\" is declared twice", name));
  // The first layer gets weight 1 whatever was passed, though the argument must still be in range.
  // Its default state is -1 until a state is added.
  layers_.push_back({std::move(name), layers_.empty() ? 1.0f : weight, -1, {}});
  return static_cast<int>(layers_.size()) - 1;
}

// The reference holds only until another layer is added, since that may move the vector's storage.
AnimatorController::Layer& AnimatorController::LayerAt(int layer) {
  if (layer < 0 || layer >= static_cast<int>(layers_.size()))
    Fail(fmt::format("there is no layer {}", layer));
  return layers_[layer];
}

int AnimatorController::ParameterNamed(const std::string& state, std::string_view name) const {
  const int p = FindParameter(StringToHash(name));
  if (p < 0) Fail(fmt::format("state \"{}\": unknown parameter \"{}\"", state, name));
  return p;
}

int AnimatorController::ClipNamed(const std::string& state, std::string_view name) const {
  const int c = FindClip(name);
  if (c < 0) Fail(fmt::format("state \"{}\": unknown clip \"{}\"", state, name));
  return c;
}

void AnimatorController::AddState(int layerIndex, const AnimatorStateDesc& desc) {
  Layer& layer = LayerAt(layerIndex);
  const std::string& name = desc.name;
  if (name.empty()) Fail(fmt::format("layer \"{}\": a state has no name", layer.name));
  State s;
  s.name = name;
  s.hash = StringToHash(name);
  // Hashes need to be unique only within a layer; another layer may reuse the name.
  if (FindState(layerIndex, s.hash) >= 0)
    Fail(fmt::format("layer \"{}\": state \"{}\" is declared twice (or its hash is taken)",
                     layer.name, name));
  if (!std::isfinite(desc.speed)) Fail(fmt::format("state \"{}\": speed is not a number", name));
  s.speed = desc.speed;
  if (!desc.speedParameter.empty()) s.speedParameter = ParameterNamed(name, desc.speedParameter);

  // With no clip, blend children or blend parameters, both branches are skipped and the state
  // stays empty, with clip at -1.
  if (!desc.clip.empty()) {
    if (!desc.blendChildren.empty() || !desc.blendParameters.empty())
      Fail(fmt::format("state \"{}\": has both a clip and a blend tree", name));
    s.clip = ClipNamed(name, desc.clip);
  } else if (!desc.blendChildren.empty() || !desc.blendParameters.empty()) {
    const size_t dims = desc.blendParameters.size();
    if (dims != 1 && dims != 2)
      Fail(fmt::format("state \"{}\": a blend tree takes 1 or 2 parameters, not {}", name, dims));
    if (desc.blendChildren.empty())
      Fail(fmt::format("state \"{}\": the blend tree has no children", name));
    s.blendDimensions = static_cast<int>(dims);
    for (size_t i = 0; i < dims; ++i)
      s.blendParameters[i] = ParameterNamed(name, desc.blendParameters[i]);
    for (const BlendChildDesc& child : desc.blendChildren) {
      if (child.position.size() != dims)
        Fail(fmt::format("state \"{}\": child \"{}\" needs {} position values, not {}", name,
                         child.clip, dims, child.position.size()));
      // In one dimension y is fixed at 0, so the duplicate test below compares thresholds alone.
      const Vec2 p(child.position[0], dims == 2 ? child.position[1] : 0.0f);
      if (!std::isfinite(p.x) || !std::isfinite(p.y))
        Fail(fmt::format("state \"{}\": child \"{}\" has a position that is not a number", name,
                         child.clip));
      if (std::find(s.childPositions.begin(), s.childPositions.end(), p) != s.childPositions.end())
        Fail(fmt::format("state \"{}\": two children share a position", name));
      const int clip = ClipNamed(name, child.clip);
      // 1D children go in threshold order.
      size_t at = s.childPositions.size();
      // Walks back from the end past larger thresholds: with 0 and 1 stored, 0.5 stops at index 1,
      // giving 0, 0.5, 1. Two-dimensional children keep their declared order. Position and clip go
      // in at the same index, as the two lists are parallel.
      if (dims == 1)
        while (at > 0 && s.childPositions[at - 1].x > p.x) --at;
      s.childPositions.insert(s.childPositions.begin() + static_cast<std::ptrdiff_t>(at), p);
      s.childClips.insert(s.childClips.begin() + static_cast<std::ptrdiff_t>(at), clip);
    }
    // The largest child count over the states of all layers, so a weight buffer of this size fits
    // any of them.
    maxBlendChildren_ = std::max(maxBlendChildren_, s.childClips.size());
  }
  layer.states.push_back(std::move(s));
  if (layer.defaultState < 0) layer.defaultState = 0;
}

void AnimatorController::SetDefaultState(int layerIndex, std::string_view state) {
  Layer& layer = LayerAt(layerIndex);
  const int s = FindState(layerIndex, StringToHash(state));
  if (s < 0) Fail(fmt::format("layer \"{}\": unknown default state \"{}\"", layer.name, state));
  layer.defaultState = s;
}

int AnimatorController::FindParameter(int32_t hash) const {
  for (size_t i = 0; i < parameters_.size(); ++i)
    if (parameters_[i].hash == hash) return static_cast<int>(i);
  return -1;
}

int AnimatorController::FindClip(std::string_view name) const {
  for (size_t i = 0; i < clips_.size(); ++i)
    if (clips_[i].name() == name) return static_cast<int>(i);
  return -1;
}

int AnimatorController::FindLayer(std::string_view name) const {
  for (size_t i = 0; i < layers_.size(); ++i)
    if (layers_[i].name == name) return static_cast<int>(i);
  return -1;
}

// A bad layer index yields -1 here, where LayerAt throws.
int AnimatorController::FindState(int layer, int32_t hash) const {
  if (layer < 0 || layer >= static_cast<int>(layers_.size())) return -1;
  const auto& states = layers_[layer].states;
  for (size_t i = 0; i < states.size(); ++i)
    if (states[i].hash == hash) return static_cast<int>(i);
  return -1;
}

}  // namespace sf
