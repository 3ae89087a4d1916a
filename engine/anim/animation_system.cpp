#include "engine/anim/animation_system.h"

#include "engine/anim/animator.h"

namespace sf {

AnimationSystem::AnimationSystem(World& world) {
  world.AddPhaseHook(FramePhase::Animation, [this, &world] { Update(world.clock().deltaTime()); });
}

void AnimationSystem::Add(Animator& animator) {
  if (animator.systemSlot_ >= 0) return;
  animator.systemSlot_ = static_cast<int>(animators_.size());
  animators_.push_back(&animator);
}

void AnimationSystem::Remove(Animator& animator) {
  if (animator.systemSlot_ < 0) return;
  animators_[animator.systemSlot_] = nullptr;
  animator.systemSlot_ = -1;
  ++holes_;
  if (!updating_) Compact();
}

void AnimationSystem::Update(float deltaTime) {
  updating_ = true;
  const size_t count = animators_.size();  // animators enabled by an event start next frame
  for (size_t i = 0; i < count; ++i)
    if (Animator* a = animators_[i]) a->Step(deltaTime);
  updating_ = false;
  Compact();
}

void AnimationSystem::Compact() {
  if (holes_ == 0) return;
  size_t out = 0;
  for (Animator* a : animators_) {
    if (!a) continue;
    a->systemSlot_ = static_cast<int>(out);
    animators_[out++] = a;
  }
  animators_.resize(out);
  holes_ = 0;
}

}  // namespace sf
