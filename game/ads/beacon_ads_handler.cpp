/*
 * Listens for paid impressions on the advertising service and forwards them to analytics. The
 * service must be set before Start runs, as without it nothing is subscribed.
 */
#include "game/ads/beacon_ads_handler.h"

#include "engine/core/log.h"
#include "engine/scene/world.h"
#include "engine/services/analytics_service.h"

namespace sf {

void BeaconAdsHandler::Start() {
  if (!service) return;
  service->OnAdRevenuePaid.Subscribe(
      *this, [this](const std::string& id, const AdInfo& info) { OnAdRevenuePaidEvent(id, info); });
}

void BeaconAdsHandler::OnAdRevenuePaidEvent(const std::string& /*adUnitId*/, const AdInfo& adInfo) {
  Log::Info("[BeaconAdsHandler] OnAdRevenuePaidEvent Check...");
  // Only exactly -1 counts as no revenue; an impression worth 0 is still sent.
  if (adInfo.revenue == -1) {
    Log::Info("[BeaconAdsHandler] Revenue is -1");
    return;
  }
  // The unit identifier sent comes from adInfo, not from the event's first argument. Platform and
  // currency are fixed texts.
  world().Get<AnalyticsService>().Send("ad_impression",
                                       {{"ad_platform", std::string("AppLovin")},
                                        {"networkName", adInfo.networkName},
                                        {"adUnitIdentifier", adInfo.adUnitIdentifier},
                                        {"ad_format", adInfo.format},
                                        {"value", adInfo.revenue},
                                        {"currency", std::string("USD")}});
  Log::Info("[BeaconAdsHandler] Ads Revenue Paid Event");
}

}  // namespace sf
