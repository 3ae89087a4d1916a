#pragma once
#include "engine/core/event.h"
#include "engine/scene/world.h"
#include "game/core/world_state.h"

namespace sf {

// The interstitial of the ads alert: pauses the game and turns the stick off while it runs.
class InterstitialHandler : public Singleton<InterstitialHandler> {
 public:
  // true when requested, false when it closes
  static Event<bool>& AdShow() { return WorldState<Event<bool>, InterstitialHandler>(); }
  Event<> AdClosed;
  Event<> OnCanCountCooldown;  // the offer scheduler re-arms its cooldown
  bool enableOnStart = false;

  // When no advert can be shown (no network, none loaded) the close path runs at once, so
  // that the game is never left paused with the stick off.
  void ShowAd();
  void OnAdDismissed(bool bDismissed);
  void CanCountCooldown();
  bool IsReachable();
};

}  // namespace sf
