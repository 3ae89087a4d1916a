#include "game/ads/beacon_ads_handler.h"

#include "engine/core/log.h"
#include "engine/scene/world.h"
#include "game/ads/analytics_events.h"

namespace sf {

void BeaconAdsHandler::Start() {
  if (!service) return;
  service->onRevenuePaid.Subscribe(*this, [this](const std::string& id, const AdRevenueInfo& info) {
    OnAdRevenuePaidEvent(id, info);
  });
}

void BeaconAdsHandler::OnAdRevenuePaidEvent(const std::string& /*adUnitId*/, const AdRevenueInfo& adInfo) {
  Log::Info("[BeaconAdsHandler] OnAdRevenuePaidEvent Check...");
  if (adInfo.revenue == -1) {
    Log::Info("[BeaconAdsHandler] Revenue is -1");
    return;
  }
  Json data = Json::object();
  data["ad_platform"] = "AppLovin";
  data["networkName"] = adInfo.networkName;
  data["adUnitIdentifier"] = adInfo.adUnitIdentifier;
  data["ad_format"] = adInfo.format;
  data["value"] = adInfo.revenue;
  data["currency"] = "USD";
  world().Get<AnalyticsEvents>().Send("ad_impression", data, false);
  Log::Info("[BeaconAdsHandler] Ads Revenue Paid Event");
}

}  // namespace sf
