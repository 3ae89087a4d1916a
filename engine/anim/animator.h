#pragma once
#include <cstdint>
#include <memory>
#include <span>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/anim/animator_controller.h"
#include "engine/anim/pose.h"
#include "engine/scene/component.h"

namespace sf {

class AnimationSystem;

struct AnimatorStateInfo {
  int32_t shortNameHash = 0;  // 0: no state
  float normalizedTime = 0;   // the whole part counts the loops played
  float length = 0;           // seconds at speed 1
  float speed = 0;            // animator speed x state speed x its speed parameter
  bool loop = false;
  bool IsName(std::string_view name) const { return shortNameHash == StringToHash(name); }
};

struct AnimatorTransitionInfo {
  float normalizedTime = 0;  // progress of the cross-fade, 0..1
  float duration = 0;        // seconds
};

// Plays an AnimatorController on the skeleton below its object (bones are found by path
// from this object). Stepped once per frame in the animation phase while enabled (a far one
// may be stepped later, before anything can tell); when it is off the bones keep their last
// pose. Bad requests (unknown state, layer or parameter) are logged and ignored.
class Animator : public Component {
 public:
  static constexpr int32_t StringToHash(std::string_view name) { return sf::StringToHash(name); }

  // Every layer starts its default state; parameters take their defaults.
  void SetController(std::shared_ptr<const AnimatorController> controller);
  const AnimatorController* controller() const { return controller_.get(); }

  // Jumps to the state at once (restarting it if it is playing) and ends any cross-fade.
  void Play(int32_t stateHash, int layer = 0, float normalizedTime = 0);
  // Fades from what the layer plays into the state over normalizedDuration of the target
  // state's length. Asking for the state that is playing, or that is being faded to,
  // changes nothing. A request during a cross-fade starts from the blend as it stands,
  // which then holds still and fires no events.
  void CrossFade(int32_t stateHash, float normalizedDuration, int layer = 0,
                 float normalizedTimeOffset = 0);
  void CrossFadeInFixedTime(int32_t stateHash, float seconds, int layer = 0,
                            float normalizedTimeOffset = 0);

  void SetFloat(std::string_view name, float value) { SetFloat(StringToHash(name), value); }
  void SetFloat(int32_t hash, float value);
  float GetFloat(std::string_view name) const { return GetFloat(StringToHash(name)); }
  float GetFloat(int32_t hash) const;

  // Playback speed of every layer; 0 holds the pose, negative plays backwards (events
  // fire over state times of 0 and above).
  float speed() const { return speed_; }
  void SetSpeed(float speed);

  int layerCount() const { return static_cast<int>(layers_.size()); }
  int GetLayerIndex(std::string_view name) const;
  float GetLayerWeight(int layer) const;
  void SetLayerWeight(int layer, float weight);  // the first layer always weighs 1

  bool HasState(int layer, int32_t stateHash) const;
  AnimatorStateInfo GetCurrentStateInfo(int layer) const;
  AnimatorStateInfo GetNextStateInfo(int layer) const;
  bool IsInTransition(int layer) const;
  AnimatorTransitionInfo GetAnimatorTransitionInfo(int layer) const;

  // Finds the bones again and takes their current local pose as the rest pose, which
  // channels that no playing clip animates return to.
  void Rebind();
  // Advances by deltaTime game seconds, poses the bones unless told not to or all of them
  // hang below one hidden object (they then keep their last pose), then calls the handlers
  // of the clip events passed (each once per loop). The animation phase does this itself.
  void Step(float deltaTime, bool pose = true);

  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class AnimationSystem;
  using State = AnimatorController::State;

  struct Playback {
    int state = -1;
    double time = 0;     // normalised, unbounded
    bool fresh = false;  // not stepped yet: an event at its start time is still due
    float length = 1;    // as of the last step
    std::vector<float> blend;
  };
  struct LayerRun {
    Playback current, next;  // next.state >= 0 while cross-fading
    float fadeElapsed = 0, fadeDuration = 0;
    float weight = 1;
    // A fade that interrupts a fade starts from the blend as it was: `current` then names
    // the side that weighed more and stands still, and the layer's frozen pose holds it.
    bool currentFrozen = false;
  };
  struct Bone {
    Transform* transform = nullptr;
    Handle owner;
    Vec3 position{0};  // as last written
    Quat rotation{1, 0, 0, 0};
    bool moved = false;  // by the last pose: likely to move again
  };

  // Replays the frames the animation system let this animator owe; `changes`: a request
  // that may bring an event or a fade's end closer follows.
  void CatchUp(bool changes) const;
  void Replay(std::span<const float> deltaTimes);
  void MoveClock(size_t layer, Playback& p, std::span<const float> deltaTimes) const;
  void Tick(float deltaTime, bool pose);
  // Asks memory for what a step reads, one pointer hop a stage (2 first, 0 last);
  // `measured`: the step looks at how far the animator is from the camera.
  void PrefetchStep(int stage, bool measured) const;
  // Game seconds from now in which no event is passed and no cross-fade ends, less a margin
  // for rounding, while nothing is asked or told.
  float QuietSeconds() const;
  double QuietSeconds(size_t layer, const Playback& p) const;
  LayerRun* LayerFor(int layer, const char* what);
  const LayerRun* ValidLayer(int layer) const;
  int StateFor(int32_t hash, int layer, const char* what);
  void StartFade(int layer, int state, float seconds, float offset);
  float StateLength(const State& s, float* blendWeights) const;
  float StateSpeed(const State& s) const;
  float NextWeight(const LayerRun& run) const;
  int LeadingClip(const State& s, const float* blendWeights) const;
  AnimatorStateInfo InfoOf(int layer, const Playback& p) const;
  void Bind();
  void Advance(size_t layer, Playback& p, float deltaTime, float weight);
  void CollectEvents(int clip, double from, double to, bool includeFrom);
  void AccumulateLayer(size_t layer, const LayerRun& run, float nextWeight, Pose& pose) const;
  void Accumulate(size_t layer, const Playback& p, float weight, Pose& pose) const;
  bool SkeletonHidden() const;
  void WritePose(const Pose& pose);
  void FireEvents(std::shared_ptr<const AnimatorController> keep);

  std::shared_ptr<const AnimatorController> controller_;
  std::vector<float> parameters_;
  std::vector<LayerRun> layers_;
  std::vector<Pose> frozen_;  // by layer
  std::vector<Bone> bones_;
  // The child of this object that holds every bone, if there is one.
  const GameObject* skeleton_ = nullptr;
  Handle skeletonHandle_;
  // By bone; animators of one kind bound in a row share equal ones.
  std::shared_ptr<const std::vector<RestPose>> rest_;
  mutable std::vector<float> scratch_;
  std::vector<std::pair<int, int>> dueEvents_;  // (clip, event)
  float speed_ = 1;
  bool bound_ = false;
  // While on, the bones hold what was last written: only changed values are written again.
  bool written_ = false;
  AnimationSystem* system_ = nullptr;  // while listed
  int systemSlot_ = -1;
};

}  // namespace sf
