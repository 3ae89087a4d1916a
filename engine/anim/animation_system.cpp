#include "engine/anim/animation_system.h"

#include "engine/anim/animator.h"

namespace sf {

AnimationSystem::AnimationSystem(World& world) {
  world.AddPhaseHook(FramePhase::Animation, [this, &world] { Update(world.clock().deltaTime()); });
}

int& AnimationSystem::SlotOf(Animator& animator) { return animator.systemSlot_; }

void AnimationSystem::Update(float deltaTime) {
  // Animators enabled by an event start next frame.
  animators_.ForEach([deltaTime](Animator& a) { a.Step(deltaTime); });
}

}  // namespace sf
