#pragma once
#include "engine/core/event.h"
#include "game/core/world_state.h"

namespace sf {

// The bonus life's announcement, raised once an advert has paid for it: every health of
// the vehicle refills and the countdown starts again. It sits down here so that the
// player's health and the countdown can follow the window that raises it.
struct BonusLifeEvent {
  static Event<>& GetLifeBonus() { return WorldState<Event<>, BonusLifeEvent>(); }
};

}  // namespace sf
