#pragma once
#include <string>

#include "engine/scene/component.h"
#include "engine/services/ad_service.h"

namespace sf {

// Reports every paid advert impression to analytics as "ad_impression".
class BeaconAdsHandler : public Component {
 public:
  static constexpr const char* version = "1.0.0";
  AdService* service = nullptr;

  void Start() override;
  void OnAdRevenuePaidEvent(const std::string& adUnitId, const AdInfo& adInfo);
};

}  // namespace sf
