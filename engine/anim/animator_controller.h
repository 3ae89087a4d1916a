#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/animation_clip.h"
#include "engine/anim/string_to_hash.h"

namespace sf {

struct BlendChildDesc {
  std::string clip{};
  std::vector<float> position{};  // one value per blend parameter

  template <class V>
  void Fields(V& v) {
    v("clip", clip);
    v("position", position);
  }
};

// A state plays one clip, a blend tree of clips (1 or 2 blend parameters), or nothing.
struct AnimatorStateDesc {
  std::string name{};
  std::string clip{};  // "" for a blend tree or an empty state
  float speed = 1;
  std::string speedParameter{};  // "" or a float parameter that multiplies `speed`
  std::vector<std::string> blendParameters{};
  std::vector<BlendChildDesc> blendChildren{};

  template <class V>
  void Fields(V& v) {
    v("name", name);
    v("clip", clip);
    v("speed", speed);
    v("speedParameter", speedParameter);
    v("blendParameters", blendParameters);
    v("blendChildren", blendChildren);
  }
};

// What an Animator plays: float parameters, clips, and layers of states. Built once (in
// code or from data) and shared by every animator of a kind. The builders throw
// std::invalid_argument with a message naming what is wrong.
class AnimatorController {
 public:
  enum Channel : uint8_t { kPosition = 1, kRotation = 2 };

  struct Parameter {
    std::string name;
    int32_t hash;
    float defaultValue;
  };
  struct State {
    std::string name;
    int32_t hash;
    int clip = -1;  // -1: a blend tree (children non-empty) or an empty state
    int blendParameters[2] = {-1, -1};
    int blendDimensions = 0;
    std::vector<int> childClips;  // 1D children are sorted by position.x
    std::vector<Vec2> childPositions;
    float speed = 1;
    int speedParameter = -1;
  };
  struct Layer {
    std::string name;
    float weight;  // layers above the first override the ones below by this weight
    int defaultState = -1;
    std::vector<State> states;
  };

  void AddParameter(std::string name, float defaultValue = 0);
  void AddClip(AnimationClip clip);
  // Returns the new layer's index; the first layer always weighs 1.
  int AddLayer(std::string name, float weight = 1);
  // The first state of a layer is its default until SetDefaultState names another.
  void AddState(int layer, const AnimatorStateDesc& state);
  void SetDefaultState(int layer, std::string_view state);

  const std::vector<Parameter>& parameters() const { return parameters_; }
  const std::vector<AnimationClip>& clips() const { return clips_; }
  const std::vector<Layer>& layers() const { return layers_; }
  int FindParameter(int32_t hash) const;
  int FindClip(std::string_view name) const;
  int FindLayer(std::string_view name) const;
  int FindState(int layer, int32_t hash) const;

  // Every bone any clip animates, with the channels animated, and for each clip the bone
  // index of each of its curves.
  const std::vector<std::string>& bones() const { return bones_; }
  const std::vector<uint8_t>& boneChannels() const { return boneChannels_; }
  const std::vector<int>& curveBones(int clip) const { return curveBones_[clip]; }
  size_t maxBlendChildren() const { return maxBlendChildren_; }

 private:
  Layer& LayerAt(int layer);
  int ParameterNamed(const std::string& state, std::string_view name) const;
  int ClipNamed(const std::string& state, std::string_view name) const;

  std::vector<Parameter> parameters_;
  std::vector<AnimationClip> clips_;
  std::vector<Layer> layers_;
  std::vector<std::string> bones_;
  std::vector<uint8_t> boneChannels_;
  std::vector<std::vector<int>> curveBones_;
  size_t maxBlendChildren_ = 0;
};

}  // namespace sf
