#pragma once
#include "game/core/world_state.h"

namespace sf {

// A screen arrow that points the player toward a place.
class IWayPointer {
 public:
  virtual ~IWayPointer() = default;
  // Null: there is nothing to point at.
  virtual void SetTarget(GameObject* newTarget) = 0;

  // The arrow toward the nearest enemy group, published by that arrow while it lives; null
  // while the game has none.
  static IWayPointer*& EnemyInstance() { return WorldState<IWayPointer*, IWayPointer>(); }
};

}  // namespace sf
