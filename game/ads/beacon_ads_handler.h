#pragma once
#include <string>

#include "engine/scene/component.h"
#include "game/ads/i_advertising_service.h"

namespace sf {

// Reports every paid advert impression to analytics as "ad_impression".
class BeaconAdsHandler : public Component {
 public:
  static constexpr const char* version = "1.0.0";
  IAdvertisingService* service = nullptr;

  void Start() override;
  void OnAdRevenuePaidEvent(const std::string& adUnitId, const AdRevenueInfo& adInfo);
};

}  // namespace sf
