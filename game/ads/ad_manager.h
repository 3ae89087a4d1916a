#pragma once
#include <functional>
#include <string>

#include "engine/scene/world.h"
#include "engine/services/ad_service.h"

namespace sf {

// The game's layer over the advertising service: placements and the one entry point for
// rewarded adverts. Lives for the whole process.
class ADManager : public Singleton<ADManager> {
 public:
  static constexpr const char* REWARD = "reward";
  static constexpr const char* INTER = "interstitial";
  static constexpr const char* BANNER = "banner";
  static constexpr const char* AD_ON_LVL = "ad_on_level";
  static constexpr const char* BONUS_LIFE = "bonus_life";
  static constexpr const char* SKIN_AD = "skin_ad";
  static constexpr const char* SUPPORT_TANKS = "support_tanks";
  static constexpr const char* SUPPLY_BOX = "supply_box";
  static constexpr const char* UPGRADE_AD = "upgrade_ad";
  static constexpr const char* UPGRADE_TIER_AD = "buy_new_tank_ad";
  static constexpr const char* START_RESULT = "started";
  static constexpr const char* END_RESULT = "watched";

  AdService* service = nullptr;

  // The handler gets true when the advert was watched to the end. When no advert can be
  // shown it gets false at once, so that no caller waits for ever.
  void ShowReward(std::function<void(bool)> OnFinishAd, const std::string& PLACEMENT);
  // Interstitial of the ads alert; when nothing is shown the handler runs at once with true.
  void ShowInterOnLevel(GameObject& requester, std::function<void(bool)> OnAdDissmissed);
  void ShowBanner();
  // An advert of the kind could be shown now.
  bool HasLoadedAd(AdKind kind) const { return service && service->HasLoadedAd(kind); }
  bool IsNetworkReachable();
};

}  // namespace sf
