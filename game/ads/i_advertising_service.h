#pragma once
#include <functional>
#include <string>

#include "engine/core/event.h"
#include "engine/core/object.h"

namespace sf {

enum class AdKind : int32_t { Rewarded = 0, Interstitial = 1 };

struct AdRevenueInfo {
  double revenue = -1;  // -1 when the network does not report it
  std::string networkName;
  std::string adUnitIdentifier;
  std::string format;
};

// What the game needs of the advertising mediation service.
class IAdvertisingService {
 public:
  using ResultHandler = std::function<void(bool)>;
  virtual ~IAdvertisingService() = default;

  virtual bool IsReady() const = 0;
  virtual bool Exists() const = 0;
  virtual bool HasLoadedAdvertisement(AdKind kind) const = 0;
  // Shows a rewarded advert (an interstitial when none is loaded); the handler runs once
  // when it closes, true when watched to the end, and never when `requester` died meanwhile.
  virtual bool ShowRewardedWithSubstitution(const Object& requester, ResultHandler onResult, const std::string& placement) = 0;
  // Shows an interstitial (a rewarded advert when none is loaded); false, without a handler
  // call, when nothing is shown.
  virtual bool ShowInterstitialWithSubstitution(const Object& requester, ResultHandler onResult, const std::string& placement) = 0;
  virtual void ToggleBanner(bool show) = 0;
  virtual void SetUserConsent(bool consent) = 0;
  // Device network reachability, which the advert requests depend on.
  virtual bool IsNetworkReachable() const = 0;

  // One call per paid impression: unit identifier and details.
  Event<const std::string&, const AdRevenueInfo&> onRevenuePaid;
};

}  // namespace sf
