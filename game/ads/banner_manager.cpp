/*
 * Tries every 3 seconds until the service is ready and the network reachable, then requests the
 * banner and ends.
 */
#include "game/ads/banner_manager.h"

#include "engine/core/log.h"
#include "engine/services/ad_service.h"
#include "game/ads/ad_manager.h"

namespace sf {

void BannerManager::Awake() {
  Singleton::Awake();
  // Only an object without a parent is kept across scene loads here.
  if (!transform().parent()) world().DontDestroyOnLoad(gameObject());
}

void BannerManager::Start() { StartRoutine(ShowBannerWhenPossible()); }

Routine BannerManager::ShowBannerWhenPossible() {
  while (true) {
    // Waiting at the top also paces the retries; without it a failing loop would never yield.
    co_await Seconds(3);
    ADManager* ads = ADManager::Instance();
    const bool exists = ads && ads->service && ads->service->Exists();
    // A service that never started has no banner to show, nor an impression to pay.
    const bool ready = exists && ads->service->IsReady();
    if (ready && ads->IsNetworkReachable()) {
      ads->ShowBanner();
      co_return;
    }
    Log::Info("{}", !exists  ? "Banner: advertising service is missing"
                    : !ready ? "Banner: advertising service is not ready"
                             : "Banner: network is lost");
  }
}

}  // namespace sf
