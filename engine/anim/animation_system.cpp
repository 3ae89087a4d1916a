#include "engine/anim/animation_system.h"

#include "engine/anim/animator.h"
#include "engine/camera/camera.h"
#include "engine/camera/cameras.h"
#include "engine/core/check.h"
#include "engine/core/prefetch.h"

namespace sf {
namespace {

// The slots a walk will step, found ahead of it so that what a step reads can be asked for a
// few steps ahead in stages (see PrefetchAhead): on most frames most far animators only owe
// theirs, and a few slots ahead would come too late.
template <class Steps>
class StepsAhead {
 public:
  StepsAhead(size_t count, Steps steps) : count_(count), steps_(steps) {}

  // At the step of slot i: stage(slot, s) for the slot kPrefetchStage * (s + 1) steps on.
  template <class Stage>
  void Prefetch(size_t i, Stage&& stage) {
    FindUpTo(next_ + 1);
    while (next_ < found_ && ring_[next_ % kRing] < i) FindUpTo(++next_ + 1);
    FindUpTo(next_ + kReach + 1);
    for (int s = 0; s < kStages; ++s) {
      const size_t k = next_ + kPrefetchStage * static_cast<size_t>(s + 1);
      if (k < found_) stage(ring_[k % kRing], s);
    }
  }

 private:
  static constexpr int kStages = 3;
  static constexpr size_t kReach = kPrefetchStage * kStages;
  static constexpr size_t kRing = 16;
  static_assert(kReach < kRing);

  void FindUpTo(size_t n) {
    while (found_ < n && scan_ < count_) {
      const size_t j = scan_++;
      if (steps_(j)) ring_[found_++ % kRing] = j;
    }
  }

  size_t count_, scan_ = 0, found_ = 0, next_ = 0;
  size_t ring_[kRing];
  Steps steps_;
};

}  // namespace

AnimationSystem::AnimationSystem(World& world) : world_(world) {
  world.AddPhaseHook(FramePhase::Animation, [this, &world] { Update(world.clock().deltaTime()); });
}

AnimationSystem::~AnimationSystem() {
  for (Slot& slot : slots_)
    if (slot.animator) {
      slot.animator->systemSlot_ = -1;
      slot.animator->system_ = nullptr;
    }
}

void AnimationSystem::Add(Animator& animator) {
  SF_CHECK_OR_RETURN(animator.systemSlot_ < 0, , "Animation system: an animator is added twice");
  animator.systemSlot_ = static_cast<int>(slots_.size());
  animator.system_ = this;
  slots_.push_back({&animator});
}

void AnimationSystem::Remove(Animator& animator) {
  const int i = animator.systemSlot_;
  if (i < 0) return;
  SF_CHECK_OR_RETURN(static_cast<size_t>(i) < slots_.size() && slots_[i].animator == &animator, ,
                     "Animation system: an animator's slot belongs to another");
  CatchUp(slots_[i], true);
  slots_[i].animator = nullptr;
  animator.systemSlot_ = -1;
  animator.system_ = nullptr;
  ++holes_;
  if (!walking_ && holes_ * 2 > slots_.size()) Compact();
}

void AnimationSystem::CatchUp(Animator& animator, bool changes) {
  CatchUp(slots_[static_cast<size_t>(animator.systemSlot_)], changes);
}

void AnimationSystem::CatchUp(Slot& slot, bool changes) {
  const int frames = slot.owedFrames;
  slot.owedFrames = 0;  // before the replay, which must not come back here
  slot.quietSeconds = changes ? 0 : slot.quietSeconds - slot.owedSeconds;
  slot.owedSeconds = 0;
  if (frames > 0) slot.animator->Replay(std::span<const float>(slot.owed, frames));
}

bool AnimationSystem::MayOwe(const Slot& slot, float deltaTime) {
  return slot.owedFrames < kMostOwed && slot.owedSeconds + deltaTime < slot.quietSeconds;
}

bool AnimationSystem::Owe(Slot& slot, float deltaTime) {
  if (!MayOwe(slot, deltaTime)) return false;
  slot.owed[slot.owedFrames++] = deltaTime;
  slot.owedSeconds += deltaTime;
  return true;
}

void AnimationSystem::Update(float deltaTime) {
  const auto* cameras = world_.TryGet<Cameras>();
  const Camera* camera = cameras ? cameras->Main() : nullptr;
  const bool cull = camera != nullptr;
  const Vec3 eye = cull ? camera->transform().position() : Vec3(0);
  const float nearSq = fullRateDistance * fullRateDistance;
  const unsigned turn = frame_++ % kFarPoseInterval;
  walking_ = true;
  // Animators enabled by an event start next frame; the list may grow meanwhile, so slots
  // are looked up again after each step.
  const size_t count = slots_.size();
  auto steps = [&](const Slot& slot) {
    const auto i = static_cast<size_t>(&slot - slots_.data());
    return !cull || i % kFarPoseInterval == turn || slot.nearCamera || !MayOwe(slot, deltaTime);
  };
  StepsAhead ahead(count, [&](size_t j) { return slots_[j].animator && steps(slots_[j]); });
  for (size_t i = 0; i < count; ++i) {
    Animator* a = slots_[i].animator;
    if (!a) continue;
    if (steps(slots_[i]))
      ahead.Prefetch(i, [&](size_t j, int stage) {
        if (const Animator* next = slots_[j].animator)
          next->PrefetchStep(stage, cull && j % kFarPoseInterval == turn);
      });
    // Nearness is measured on the animator's turn and kept until its next, so the frames
    // between read no Transform.
    bool pose = !cull;
    if (cull && i % kFarPoseInterval == turn) {
      slots_[i].nearCamera = glm::length2(a->transform().position() - eye) <= nearSq;
      pose = true;
    } else if (cull) {
      pose = slots_[i].nearCamera;
      if (!pose && Owe(slots_[i], deltaTime)) continue;
    }
    CatchUp(slots_[i], true);
    a->Tick(deltaTime, pose);
    Slot& after = slots_[i];
    if (cull && after.animator == a && !after.nearCamera) after.quietSeconds = a->QuietSeconds();
  }
  walking_ = false;
  if (holes_ > 0) Compact();
}

void AnimationSystem::Compact() {
  size_t out = 0;
  for (const Slot& slot : slots_) {
    if (!slot.animator) continue;
    slot.animator->systemSlot_ = static_cast<int>(out);
    slots_[out++] = slot;
  }
  slots_.resize(out);
  holes_ = 0;
}

}  // namespace sf
