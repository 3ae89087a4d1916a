/*
 * Passes advert requests to the service and answers the caller's handler itself when nothing is
 * shown; a missing service counts as nothing shown.
 */
#include "game/ads/ad_manager.h"

#include "engine/core/log.h"
#include "engine/services/ad_service.h"
#include "engine/services/network_reachability.h"

namespace sf {

void ADManager::ShowReward(std::function<void(bool)> OnFinishAd, const std::string& PLACEMENT) {
  // The handler is passed as a copy, not moved, because it is still needed below if the service
  // shows nothing.
  const bool shown =
      service && service->ShowRewardedWithSubstitution(&gameObject(), OnFinishAd, PLACEMENT);
  if (shown) return;
  Log::Info("No rewarded advert for \"{}\"", PLACEMENT);
  if (OnFinishAd) OnFinishAd(false);
}

void ADManager::ShowInterOnLevel(GameObject& requester, std::function<void(bool)> OnAdDissmissed) {
  const bool shown =
      service && service->ShowInterstitialWithSubstitution(&requester, OnAdDissmissed, AD_ON_LVL);
  if (!shown && OnAdDissmissed) OnAdDissmissed(true);
}

void ADManager::ShowBanner() {
  if (service) service->ToggleBanner(true);
}

bool ADManager::IsNetworkReachable() { return world().Get<NetworkReachability>().IsReachable(); }

}  // namespace sf
