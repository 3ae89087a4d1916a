#include "game/ads/interstitial_handler.h"

#include "engine/core/log.h"
#include "engine/services/network_reachability.h"
#include "game/ads/ad_manager.h"
#include "game/core/pause_manager.h"

namespace sf {

bool InterstitialHandler::IsReachable() { return world().Get<NetworkReachability>().IsReachable(); }

void InterstitialHandler::ShowAd() {
  // Paused and announced before the request: a request that ends at once must not be
  // followed by a stale "showing".
  if (PauseManager* pause = PauseManager::Instance()) pause->SetPause(true);
  AdShow().Raise(true);
  ADManager* ads = ADManager::Instance();
  if (IsReachable() && ads) {
    WeakRef<InterstitialHandler> self(this);
    ads->ShowInterOnLevel(gameObject(), [self](bool dismissed) {
      if (self) self->OnAdDismissed(dismissed);
    });
    return;
  }
  Log::Info("No network: interstitial skipped");
  OnAdDismissed(true);
}

void InterstitialHandler::OnAdDismissed(bool /*bDismissed*/) {
  AdClosed.Raise();
  AdShow().Raise(false);
}

void InterstitialHandler::CanCountCooldown() { OnCanCountCooldown.Raise(); }

}  // namespace sf
