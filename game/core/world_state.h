#pragma once
#include "engine/scene/world.h"

namespace sf {

template <class T, class Tag>
struct WorldStateHolder : Subsystem {
  explicit WorldStateHolder(World&) {}
  T value{};
};

// What a class keeps as static (an event, its instance, a time) but belongs to one world:
// each world makes its own T on first use and drops it with itself, so that two worlds in
// one process never share it. Tag tells apart the states of one type, usually the owning
// class. The current world is the one running a frame or a build; there must be one.
template <class T, class Tag>
T& WorldState(World& world) {
  return world.Get<WorldStateHolder<T, Tag>>().value;
}
template <class T, class Tag>
T& WorldState() {
  return WorldState<T, Tag>(*World::Current());
}

}  // namespace sf
