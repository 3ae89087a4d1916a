/*
 * Plays a controller's states on the bones below its object. Each layer has a current and a next
 * playback, and a fade shifts weight from the first to the second. Tick moves the clocks, collects
 * due events, sums the layers into one pose, writes the bones that changed and fires the events
 * last. The animation system may put steps off for as long as QuietSeconds allows, so requests and
 * the queries that read clocks or fades call CatchUp first, which has Replay make up the owed
 * frames. Bones are looked up when a step or an interrupted fade first needs them.
 */
#include "engine/anim/animator.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

#include "engine/anim/animation_system.h"
#include "engine/anim/blend_weights.h"
#include "engine/anim/event_passes.h"
#include "engine/anim/pose.h"
#include "engine/core/log.h"
#include "engine/core/prefetch.h"
#include "engine/scene/world.h"

namespace sf {
namespace {

// A pose is summed and written within one step, so every animator sums into the same ones:
// what the walk over thousands of animators reads stays in cache.
struct PoseScratch {
  Pose pose, layer;  // the final pose; an upper layer's own
};
// One per thread. Nothing in it lasts from one use to the next: whoever takes a pose resets it
// first.
PoseScratch& Scratch() {
  thread_local PoseScratch scratch;
  return scratch;
}

// Soldiers of a kind bind in a row with the same rest pose: sharing it keeps it in cache.
std::shared_ptr<const std::vector<RestPose>> SharedRest(std::vector<RestPose> rest) {
  // Only the latest rest pose is remembered. An equal one shares its pointer; a different one
  // takes its place, while animators still holding the old one keep it alive.
  thread_local std::shared_ptr<const std::vector<RestPose>> last;
  if (!last || *last != rest) last = std::make_shared<const std::vector<RestPose>>(std::move(rest));
  return last;
}

// What a step reads seldom starts a line.
template <class T>
void PrefetchArray(const std::vector<T>& v) {
  PrefetchSpan(v.data(), v.size() * sizeof(T));
}

}  // namespace

// ---------------------------------------------------------------- set-up

void Animator::SetController(std::shared_ptr<const AnimatorController> controller) {
  // Owed frames are replayed while the old controller is still here, since the replay reads its
  // states and clips.
  CatchUp(true);
  controller_ = std::move(controller);
  parameters_.clear();
  layers_.clear();
  frozen_.clear();
  bones_.clear();
  bound_ = false;
  if (!controller_) return;
  for (const auto& p : controller_->parameters()) parameters_.push_back(p.defaultValue);
  const size_t blendSlots = controller_->maxBlendChildren();
  // Blend buffers get their size here once, so StateLength can write weights on every step without
  // allocating.
  scratch_.assign(blendSlots, 0.0f);
  for (const auto& layer : controller_->layers()) {
    LayerRun& run = layers_.emplace_back();
    run.weight = layer.weight;
    run.current.blend.assign(blendSlots, 0.0f);
    run.next.blend.assign(blendSlots, 0.0f);
    run.current.state = layer.defaultState;
    run.current.fresh = true;
  }
  frozen_.resize(layers_.size());
}

void Animator::Rebind() {
  CatchUp(true);
  if (controller_) Bind();
}

// A bone that is not found keeps its slot with a null transform, so indexes still match the
// controller's channels and curves, and WritePose passes over it.
void Animator::Bind() {
  const auto& paths = controller_->bones();
  bones_.assign(paths.size(), Bone{});
  std::vector<RestPose> rest(paths.size());
  for (size_t i = 0; i < paths.size(); ++i) {
    Transform* t = transform().Find(paths[i]);
    if (!t) {
      Log::Warning("Animator on \"{}\": no bone \"{}\"", gameObject().name(), paths[i]);
      continue;
    }
    bones_[i] = {t, t->gameObject().handle()};
    rest[i] = {t->localPosition(), t->localRotation()};
  }
  rest_ = SharedRest(std::move(rest));
  // Looks for the one direct child of this object that holds all the bones, so that a single test
  // tells whether they are hidden. Bones "hips/leg" and "hips/arm" share "hips". A missing bone,
  // or one that is this object itself, ends with a null top and there is no shared skeleton.
  const Transform* skeleton = nullptr;
  bool shared = true;
  for (const Bone& bone : bones_) {
    const Transform* top = bone.transform;
    while (top && top->parent() != &transform()) top = top->parent();
    if (!top || (skeleton && top != skeleton)) shared = false;
    if (!skeleton) skeleton = top;
  }
  skeleton_ = shared && skeleton ? &skeleton->gameObject() : nullptr;
  skeletonHandle_ = skeleton_ ? skeleton_->handle() : Handle{};
  bound_ = true;
  // Makes the next WritePose write every animated bone, whatever the values remembered from
  // before.
  written_ = false;
}

void Animator::OnEnable() {
  written_ = false;  // others may have moved the bones meanwhile
  world().Get<AnimationSystem>().Add(*this);
}

// Remove replays what is owed and clears system_, so a disabled animator owes nothing and its
// CatchUp does nothing.
void Animator::OnDisable() {
  if (system_) system_->Remove(*this);
}

// Owed frames change nothing a caller could see, so catching up counts as const.
void Animator::CatchUp(bool changes) const {
  if (system_) system_->CatchUp(const_cast<Animator&>(*this), changes);
}

// ---------------------------------------------------------------- requests

Animator::LayerRun* Animator::LayerFor(int layer, const char* what) {
  if (!controller_) {
    Log::Warning("Animator on \"{}\": {} without a controller", gameObject().name(), what);
    return nullptr;
  }
  if (layer < 0 || layer >= layerCount()) {
    Log::Warning("Animator on \"{}\": {} on layer {}, which does not exist", gameObject().name(),
                 what, layer);
    return nullptr;
  }
  return &layers_[layer];
}

// The silent counterpart of LayerFor, for queries: a layer out of range gives null, and the caller
// answers with a default.
const Animator::LayerRun* Animator::ValidLayer(int layer) const {
  return layer >= 0 && layer < layerCount() ? &layers_[layer] : nullptr;
}

// Gives the state's index, or -1 once a warning is logged. LayerFor goes first because FindState
// needs a controller and a layer that exist.
int Animator::StateFor(int32_t hash, int layer, const char* what) {
  if (!LayerFor(layer, what)) return -1;
  const int s = controller_->FindState(layer, hash);
  if (s < 0)
    Log::Warning("Animator on \"{}\": {}: layer {} has no state {}", gameObject().name(), what,
                 layer, hash);
  return s;
}

void Animator::Play(int32_t stateHash, int layer, float normalizedTime) {
  CatchUp(true);
  const int s = StateFor(stateHash, layer, "Play");
  if (s < 0) return;
  LayerRun& run = layers_[layer];
  // Emptying the next slot ends a running fade on the spot, and the frozen pose must go with it or
  // the new state would stand still.
  run.next.state = -1;
  run.currentFrozen = false;
  run.current.state = s;
  run.current.time = std::isfinite(normalizedTime) ? normalizedTime : 0.0;
  run.current.fresh = true;
}

void Animator::CrossFade(int32_t stateHash, float normalizedDuration, int layer,
                         float normalizedTimeOffset) {
  CatchUp(true);
  const int s = StateFor(stateHash, layer, "CrossFade");
  if (s < 0) return;
  // The duration is in lengths of the target state, at the present parameters for a blend: 0.25
  // into a state of 2 s fades for 0.5 s.
  const State& target = controller_->layers()[layer].states[s];
  StartFade(layer, s, normalizedDuration * StateLength(target, scratch_.data()),
            normalizedTimeOffset);
}

void Animator::CrossFadeInFixedTime(int32_t stateHash, float seconds, int layer,
                                    float normalizedTimeOffset) {
  CatchUp(true);
  const int s = StateFor(stateHash, layer, "CrossFadeInFixedTime");
  if (s >= 0) StartFade(layer, s, seconds, normalizedTimeOffset);
}

void Animator::StartFade(int layer, int state, float seconds, float offset) {
  LayerRun& run = layers_[layer];
  // A request for the state the layer is already heading to is dropped, so repeating it does not
  // restart the fade. While A fades to B, asking for B does nothing, but asking for A starts a new
  // fade.
  const bool fading = run.next.state >= 0;
  if (fading ? run.next.state == state : run.current.state == state) return;
  if (!std::isfinite(seconds)) {
    Log::Warning("Animator on \"{}\": cross-fade duration {} is not a number", gameObject().name(),
                 seconds);
    seconds = 0;
  }
  // A fade that interrupts another starts from the mix on show, kept as a still pose so the bones
  // do not jump. At weight 0.7 the old target is the heavier side and becomes current; it is then
  // the state reported, though its clock stands.
  if (fading && seconds > 0) {
    if (!bound_) Bind();
    const float w = NextWeight(run);
    // Summed in scratch first, because the mix may itself read the frozen pose that is about to be
    // replaced.
    Pose& blend = Scratch().layer;
    blend.Reset(bones_.size());
    AccumulateLayer(static_cast<size_t>(layer), run, w, blend);
    frozen_[static_cast<size_t>(layer)] = blend;
    run.currentFrozen = true;
    if (w > 0.5f) std::swap(run.current, run.next);
  }
  // A duration of zero or less replaces the current state at once. The next slot is therefore
  // filled only with a duration above zero, which the divisions by fadeDuration depend on.
  Playback& target = seconds > 0 ? run.next : run.current;
  if (seconds <= 0) run.currentFrozen = false;
  // Must come before target.state is set, as target may be this very slot.
  run.next.state = -1;
  target.state = state;
  target.time = std::isfinite(offset) ? offset : 0.0;
  target.fresh = true;
  run.fadeElapsed = 0;
  run.fadeDuration = seconds;
}

void Animator::SetFloat(int32_t hash, float value) {
  // Owed frames are replayed with the old value, as they would have been stepped.
  CatchUp(true);
  const int p = controller_ ? controller_->FindParameter(hash) : -1;
  if (p < 0) {
    Log::Warning("Animator on \"{}\": no parameter {}", gameObject().name(), hash);
    return;
  }
  if (!std::isfinite(value)) {
    Log::Warning("Animator on \"{}\": parameter \"{}\" cannot be {}", gameObject().name(),
                 controller_->parameters()[p].name, value);
    return;
  }
  parameters_[p] = value;
}

// Needs no catching up, since a replay leaves parameters alone. An unknown one reads as 0.
float Animator::GetFloat(int32_t hash) const {
  const int p = controller_ ? controller_->FindParameter(hash) : -1;
  return p < 0 ? 0.0f : parameters_[p];
}

// A negative speed is accepted: clocks then run backwards, while fades use its magnitude and still
// run forwards.
void Animator::SetSpeed(float speed) {
  CatchUp(true);
  if (!std::isfinite(speed)) {
    Log::Warning("Animator on \"{}\": speed cannot be {}", gameObject().name(), speed);
    return;
  }
  speed_ = speed;
}

int Animator::GetLayerIndex(std::string_view name) const {
  return controller_ ? controller_->FindLayer(name) : -1;
}

float Animator::GetLayerWeight(int layer) const {
  const LayerRun* run = ValidLayer(layer);
  return run ? run->weight : 0.0f;
}

void Animator::SetLayerWeight(int layer, float weight) {
  CatchUp(true);
  LayerRun* run = LayerFor(layer, "SetLayerWeight");
  // Tick counts the base layer in full, so a weight for layer 0 is ignored. A weight that is not
  // finite keeps the old one.
  if (run && layer > 0) run->weight = std::isfinite(weight) ? Clamp01(weight) : run->weight;
}

// ---------------------------------------------------------------- queries

bool Animator::HasState(int layer, int32_t stateHash) const {
  return controller_ && controller_->FindState(layer, stateHash) >= 0;
}

// For a blend this also fills blendWeights, which LeadingClip and Accumulate read later, so it has
// to run before them. The length is the weighted sum: clips of 1 s and 2 s at 0.25 and 0.75 give
// 1.75 s. A single clip leaves the buffer untouched, and a blend without children counts as 1 s,
// which keeps divisions by length defined.
float Animator::StateLength(const State& s, float* blendWeights) const {
  if (s.clip >= 0) return controller_->clips()[s.clip].length();
  const size_t n = s.childClips.size();
  if (n == 0) return 1;
  const float x = parameters_[s.blendParameters[0]];
  if (s.blendDimensions == 1)
    BlendWeights1D(s.childPositions.data(), n, x, blendWeights);
  else
    BlendWeights2D(s.childPositions.data(), n, Vec2(x, parameters_[s.blendParameters[1]]),
                   blendWeights);
  float length = 0;
  for (size_t i = 0; i < n; ++i)
    length += blendWeights[i] * controller_->clips()[s.childClips[i]].length();
  return length;
}

// The factors multiply: animator speed 2, state speed 0.5 and a parameter of 3 give 3.
float Animator::StateSpeed(const State& s) const {
  return speed_ * s.speed * (s.speedParameter >= 0 ? parameters_[s.speedParameter] : 1.0f);
}

float Animator::NextWeight(const LayerRun& run) const {
  if (run.next.state < 0) return 0;
  return Clamp01(run.fadeElapsed / run.fadeDuration);
}

// A blend takes its events and loop flag from its heaviest child, the first one on a tie: weights
// 0.3, 0.6 and 0.1 pick the second. A blend without children gives a negative index.
int Animator::LeadingClip(const State& s, const float* blendWeights) const {
  if (s.clip >= 0 || s.childClips.empty()) return s.clip;
  const size_t heaviest = static_cast<size_t>(
      std::max_element(blendWeights, blendWeights + s.childClips.size()) - blendWeights);
  return s.childClips[heaviest];
}

AnimatorStateInfo Animator::InfoOf(int layer, const Playback& p) const {
  if (p.state < 0) return {};
  const State& s = controller_->layers()[layer].states[p.state];
  // Weights go to scratch_, so a query leaves the playback's own as the last step set them.
  // LeadingClip reads them next.
  const float length = StateLength(s, scratch_.data());
  const int clip = LeadingClip(s, scratch_.data());
  const bool loop = clip >= 0 && controller_->clips()[clip].loop();
  return {s.hash, static_cast<float>(p.time), length, StateSpeed(s), loop};
}

AnimatorStateInfo Animator::GetCurrentStateInfo(int layer) const {
  CatchUp(false);
  const LayerRun* run = ValidLayer(layer);
  return run ? InfoOf(layer, run->current) : AnimatorStateInfo{};
}

AnimatorStateInfo Animator::GetNextStateInfo(int layer) const {
  CatchUp(false);
  const LayerRun* run = ValidLayer(layer);
  return run ? InfoOf(layer, run->next) : AnimatorStateInfo{};
}

bool Animator::IsInTransition(int layer) const {
  CatchUp(false);
  const LayerRun* run = ValidLayer(layer);
  return run && run->next.state >= 0;
}

AnimatorTransitionInfo Animator::GetAnimatorTransitionInfo(int layer) const {
  CatchUp(false);
  const LayerRun* run = ValidLayer(layer);
  if (!run || run->next.state < 0) return {};
  return {NextWeight(*run), run->fadeDuration};
}

// ---------------------------------------------------------------- stepping

void Animator::Step(float deltaTime, bool pose) {
  // The owed frames come first, or the clocks would take this step out of order. The system's walk
  // catches up by itself and calls Tick directly.
  CatchUp(true);
  Tick(deltaTime, pose);
}

// The animation system lets an animator owe only frames that pass no event and end no
// fade, so replaying them moves its clocks on as Tick would and does nothing else.
void Animator::Replay(std::span<const float> deltaTimes) {
  if (!controller_ || layers_.empty()) return;
  for (size_t li = 0; li < layers_.size(); ++li) {
    LayerRun& run = layers_[li];
    // Added frame by frame rather than as one sum, so that rounding ends where Tick would have
    // ended.
    if (run.next.state >= 0)
      for (const float dt : deltaTimes) run.fadeElapsed += std::abs(dt * speed_);
    if (run.current.state < 0) continue;
    if (!run.currentFrozen) MoveClock(li, run.current, deltaTimes);
    if (run.next.state >= 0) MoveClock(li, run.next, deltaTimes);
  }
}

// Moves the playback's clock on by each time step in turn, at the state's length and speed.
void Animator::MoveClock(size_t layer, Playback& p, std::span<const float> deltaTimes) const {
  const State& s = controller_->layers()[layer].states[p.state];
  // One length serves all the steps, because a parameter change catches up first and so cannot
  // fall between them.
  p.length = StateLength(s, p.blend.data());
  const float speed = StateSpeed(s);
  // Time counts in lengths of the state and is not wrapped here: 0.5 s at speed 2 in a state of 4
  // s adds 0.25.
  for (const float dt : deltaTimes) p.time += static_cast<double>(dt) * speed / p.length;
}

void Animator::Tick(float deltaTime, bool pose) {
  if (!controller_ || layers_.empty()) return;
  if (!bound_) Bind();
  // Hidden bones are not posed, though clocks and events go on. Once the skeleton shows again, the
  // first pose is written in full.
  if (pose && SkeletonHidden()) {
    pose = false;
    written_ = false;
  }
  const float fadeDelta = std::abs(deltaTime * speed_);
  Pose& summed = Scratch().pose;
  if (pose) summed.Reset(bones_.size());
  for (size_t li = 0; li < layers_.size(); ++li) {
    LayerRun& run = layers_[li];
    float nextWeight = 0;
    if (run.next.state >= 0) {
      run.fadeElapsed += fadeDelta;
      if (run.fadeElapsed >= run.fadeDuration) {
        // The target takes over within this step: nextWeight stays 0, so it advances below as the
        // current state with the layer's whole weight.
        std::swap(run.current, run.next);
        run.next.state = -1;
        run.currentFrozen = false;
      } else {
        nextWeight = run.fadeElapsed / run.fadeDuration;
      }
    }
    const bool playing = run.current.state >= 0;
    const float layerWeight = li == 0 ? 1.0f : run.weight;
    if (playing) {
      // The weight decides only whether events are collected. A layer at 0.5 with its fade at 0.25
      // gives 0.375 here and 0.125 to the next state.
      if (!run.currentFrozen) Advance(li, run.current, deltaTime, layerWeight * (1 - nextWeight));
      if (run.next.state >= 0) Advance(li, run.next, deltaTime, layerWeight * nextWeight);
    }
    if (!pose) continue;
    if (li == 0) {
      if (playing) AccumulateLayer(li, run, nextWeight, summed);
      // Done even when no state plays, so the layers above have a finished base to lie on.
      ResolveBaseLayer(*rest_, summed);
    } else if (playing && layerWeight > 0) {
      // An upper layer is summed apart because its weight applies to the finished mix, not to each
      // clip.
      Pose& own = Scratch().layer;
      own.Reset(bones_.size());
      AccumulateLayer(li, run, nextWeight, own);
      OverlayLayer(own, layerWeight, summed);
    }
  }
  if (pose) WritePose(summed);
  // Last, when clocks, fades and bones are settled, so a handler that calls Play or CrossFade
  // changes nothing in the middle of the loop.
  if (!dueEvents_.empty()) FireEvents(controller_);
}

void Animator::PrefetchStep(int stage, bool measured) const {
  const auto prefetchHandle = [](Handle h) {
    if (h.index < handleGenerations.size) __builtin_prefetch(handleGenerations.data + h.index);
  };
  // Stages count down as the step draws near: 2 asks for the animator itself, 1 for the arrays it
  // points to, 0 for what those arrays point to. Each reads what the one before has asked for.
  if (stage == 2) {
    PrefetchSpan(this, sizeof(Animator));
    return;
  }
  if (stage == 1) {
    if (measured) PrefetchLines(&transform(), Transform::kHotBytes);
    PrefetchArray(layers_);
    PrefetchArray(bones_);
    if (!parameters_.empty()) __builtin_prefetch(parameters_.data());
    if (skeleton_) {
      skeleton_->PrefetchActivity();
      prefetchHandle(skeletonHandle_);
    }
    return;
  }
  for (size_t li = 0; li < layers_.size(); ++li) {
    const int state = layers_[li].current.state;
    if (state >= 0 && controller_->layers()[li].states[state].clip < 0)
      __builtin_prefetch(layers_[li].current.blend.data());
  }
  // Every bone's liveness, for one that did not move may move now.
  for (const Bone& bone : bones_) {
    prefetchHandle(bone.owner);
    if (bone.moved && bone.transform) PrefetchLines(bone.transform, Transform::kHotBytes);
  }
}

// The time for which no event and no fade's end can fall due, at the present speed and parameters;
// infinite when nothing lies ahead. It errs on the short side, since a frame stepped too early
// costs little, while one owed too long would make an event late.
float Animator::QuietSeconds() const {
  constexpr double kForever = std::numeric_limits<double>::infinity();
  if (!controller_ || layers_.empty()) return static_cast<float>(kForever);
  double quiet = kForever;
  const double fadeRate = std::abs(speed_);
  for (size_t li = 0; li < layers_.size(); ++li) {
    const LayerRun& run = layers_[li];
    // Stops a little short of the end to absorb rounding in the elapsed sum: a fade of 0.5 s with
    // 0.3 gone at speed 2 gives 0.099975 s. At speed 0 the fade does not move and sets no limit.
    if (run.next.state >= 0 && fadeRate > 0)
      quiet = std::min(quiet, (run.fadeDuration * (1 - 1e-4) - run.fadeElapsed) / fadeRate);
    if (run.current.state < 0) continue;
    if (!run.currentFrozen) quiet = std::min(quiet, QuietSeconds(li, run.current));
    if (run.next.state >= 0) quiet = std::min(quiet, QuietSeconds(li, run.next));
  }
  // The margins can take the result below zero just before an event or a fade's end.
  return static_cast<float>(std::max(quiet, 0.0));
}

double Animator::QuietSeconds(size_t layer, const Playback& p) const {
  constexpr double kForever = std::numeric_limits<double>::infinity();
  if (p.fresh) return 0;  // an event at its start time may still be due
  const State& s = controller_->layers()[layer].states[p.state];
  const int clip = LeadingClip(s, p.blend.data());
  // Length and blend weights are those of the last step, which hold until a parameter changes.
  const double rate = static_cast<double>(StateSpeed(s)) / p.length;  // per game second
  if (clip < 0 || rate == 0) return kForever;
  const AnimationClip& c = controller_->clips()[clip];
  double nearest = kForever;
  for (const AnimationEvent& e : c.events())
    nearest = std::min(nearest, EventDistance(p.time, rate > 0, c.loop(), e.normalizedTime));
  // Turns a distance in clip lengths into seconds, less a small margin: 0.5 at a rate of 0.25
  // gives just under 2 s. The rate's sign only chose the direction to search.
  return (nearest * (1 - 1e-5) - 1e-6) / std::abs(rate);
}

void Animator::Advance(size_t layer, Playback& p, float deltaTime, float weight) {
  const double from = p.time;
  MoveClock(layer, p, std::span(&deltaTime, 1));
  if (weight > 0) {
    const State& s = controller_->layers()[layer].states[p.state];
    const int clip = LeadingClip(s, p.blend.data());
    if (clip >= 0) CollectEvents(clip, from, p.time, p.fresh);
  }
  // A step that neither moved the clock nor had weight leaves the playback fresh, so an event at
  // its start time is not lost.
  if (weight > 0 || p.time != from) p.fresh = false;
}

void Animator::AccumulateLayer(size_t layer, const LayerRun& run, float nextWeight,
                               Pose& pose) const {
  // The two sides share a weight of 1: with nextWeight at 0.25 the outgoing side, playing or
  // frozen, gets 0.75.
  if (run.currentFrozen)
    AddPose(frozen_[layer], 1 - nextWeight, *rest_, pose);
  else
    Accumulate(layer, run.current, 1 - nextWeight, pose);
  if (run.next.state >= 0) Accumulate(layer, run.next, nextWeight, pose);
}

void Animator::Accumulate(size_t layer, const Playback& p, float weight, Pose& pose) const {
  if (weight <= 0) return;
  const State& s = controller_->layers()[layer].states[p.state];
  auto add = [&](int clip, float w) {
    AddClip(controller_->clips()[clip], controller_->curveBones(clip), p.time, w, *rest_, pose);
  };
  if (s.clip >= 0) {
    add(s.clip, weight);
    return;
  }
  // A child counts by its blend weight times the playback's: 0.4 within a state at 0.5 adds 0.2.
  // Children at zero are not sampled.
  for (size_t i = 0; i < s.childClips.size(); ++i)
    if (p.blend[i] > 0) add(s.childClips[i], weight * p.blend[i]);
}

bool Animator::SkeletonHidden() const {
  // Liveness is checked before the pointer is followed. Without a shared skeleton, or with a
  // destroyed one, the answer is no and posing goes on.
  return skeleton_ && IsAlive(skeletonHandle_) && !skeleton_->activeInHierarchy();
}

void Animator::WritePose(const Pose& pose) {
  const auto& channels = controller_->boneChannels();
  for (size_t b = 0; b < bones_.size(); ++b) {
    Bone& bone = bones_[b];
    const Vec3& p = pose.position[b];
    const Quat& q = pose.rotation[b];
    // Compared exactly with the last value written, which works because SampleForBlend returns
    // equal keys bit for bit. While written_ is false every animated channel counts as changed.
    const bool move =
        (channels[b] & AnimatorController::kPosition) && !(written_ && p == bone.position);
    const bool turn =
        (channels[b] & AnimatorController::kRotation) && !(written_ && q == bone.rotation);
    // Unchanged bones are not even looked at: a far army's are mostly still.
    bone.moved = move || turn;
    // A bone destroyed since binding leaves its pointer behind, so its owner's handle is asked
    // before the transform is touched.
    if (!bone.moved || !bone.transform || !IsAlive(bone.owner)) continue;
    // The value is remembered as it is written, for the comparison on the next pose.
    if (move) bone.transform->SetLocalPosition(bone.position = p);
    if (turn) bone.transform->SetLocalRotation(bone.rotation = q);
  }
  written_ = true;
}

}  // namespace sf
