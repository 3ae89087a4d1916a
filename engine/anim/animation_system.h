#pragma once
#include <cstddef>
#include <vector>

#include "engine/scene/world.h"

namespace sf {

class Animator;

// Steps every enabled animator in the animation phase, in the order they were enabled.
class AnimationSystem : public Subsystem {
 public:
  explicit AnimationSystem(World& world);

  void Add(Animator& animator);
  void Remove(Animator& animator);
  void Update(float deltaTime);
  size_t count() const { return animators_.size() - holes_; }

 private:
  void Compact();

  std::vector<Animator*> animators_;  // null where one left; compacted after each update
  size_t holes_ = 0;
  bool updating_ = false;
};

}  // namespace sf
