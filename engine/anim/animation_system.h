#pragma once
#include <cstddef>

#include "engine/core/slot_list.h"
#include "engine/scene/world.h"

namespace sf {

class Animator;

// Steps every enabled animator in the animation phase, in the order they were enabled.
class AnimationSystem : public Subsystem {
 public:
  explicit AnimationSystem(World& world);

  void Add(Animator& animator) { animators_.Add(animator); }
  void Remove(Animator& animator) { animators_.Remove(animator); }
  void Update(float deltaTime);
  size_t count() const { return animators_.size(); }

 private:
  static int& SlotOf(Animator& animator);

  SlotList<Animator> animators_{&SlotOf};
};

}  // namespace sf
