#include "engine/anim/animation_system.h"

#include "engine/anim/animator.h"
#include "engine/camera/camera.h"
#include "engine/camera/cameras.h"

namespace sf {

AnimationSystem::AnimationSystem(World& world) : world_(world) {
  world.AddPhaseHook(FramePhase::Animation, [this, &world] { Update(world.clock().deltaTime()); });
}

int& AnimationSystem::SlotOf(Animator& animator) { return animator.systemSlot_; }

void AnimationSystem::Update(float deltaTime) {
  const auto* cameras = world_.TryGet<Cameras>();
  const Camera* camera = cameras ? cameras->Main() : nullptr;
  const bool cull = camera != nullptr;
  const Vec3 eye = cull ? camera->transform().position() : Vec3(0);
  const float nearSq = fullRateDistance * fullRateDistance;
  const unsigned turn = frame_++ % kFarPoseInterval;
  // Animators enabled by an event start next frame.
  animators_.ForEach([&](Animator& a) {
    // Nearness is measured on the animator's turn and kept until its next, so the frames
    // between read no Transform.
    bool pose = !cull;
    if (cull && static_cast<unsigned>(a.systemSlot_) % kFarPoseInterval == turn) {
      a.nearCamera_ = glm::length2(a.transform().position() - eye) <= nearSq;
      pose = true;
    } else if (cull) {
      pose = a.nearCamera_;
    }
    a.Step(deltaTime, pose);
  });
}

}  // namespace sf
