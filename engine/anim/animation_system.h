#pragma once
#include <cstddef>

#include "engine/core/slot_list.h"
#include "engine/scene/world.h"

namespace sf {

class Animator;

// Steps every enabled animator in the animation phase, in the order they were enabled.
// Animators far from the main camera keep their time and events every frame but write
// their bones only every kFarPoseInterval frames, in turns; how far each is from the camera
// is looked at on its turn.
class AnimationSystem : public Subsystem {
 public:
  static constexpr int kFarPoseInterval = 4;

  explicit AnimationSystem(World& world);

  float fullRateDistance = 40;  // metres from the main camera

  void Add(Animator& animator) { animators_.Add(animator); }
  void Remove(Animator& animator) { animators_.Remove(animator); }
  void Update(float deltaTime);
  size_t count() const { return animators_.size(); }

 private:
  static int& SlotOf(Animator& animator);

  World& world_;
  unsigned frame_ = 0;

  SlotList<Animator> animators_{&SlotOf};
};

}  // namespace sf
