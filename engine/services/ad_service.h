#pragma once
#include <functional>
#include <string>
#include <string_view>

#include "engine/core/event.h"
#include "engine/core/object.h"

namespace sf {

enum class AdKind { Rewarded = 0, Interstitial = 1 };
enum class BannerPosition { BottomCenter };

// Details of one paid impression.
struct AdInfo {
  double revenue = -1;  // -1 when the network does not report it
  std::string networkName;
  std::string adUnitIdentifier;
  std::string format;
};

// Called once when the advert closes: for a rewarded advert true when watched to the end,
// for an interstitial true; false when it could not be shown after all.
using AdResultHandler = std::function<void(bool)>;

// The advertising mediation service as the game uses it.
class AdService {
 public:
  virtual ~AdService() = default;

  // True once the service has started.
  virtual bool IsReady() const = 0;
  // True when the service is present.
  virtual bool Exists() const = 0;
  // True when an advert of the kind could be shown now; an interstitial also needs
  // interstitials on and the minimum time since the last one passed.
  virtual bool HasLoadedAd(AdKind kind) const = 0;
  // Shows a rewarded advert, or an interstitial when none is loaded. Returns whether one is
  // shown; the handler is then called once on close, and not at all if `requester` (when
  // given) was destroyed meanwhile.
  virtual bool ShowRewardedWithSubstitution(const Object* requester, AdResultHandler onClosed,
                                            std::string_view placement) = 0;
  // Shows an interstitial, or a rewarded advert when none is loaded. Returns false, without
  // a handler call, when nothing is shown: also while interstitials are off or the minimum
  // time since the last one has not passed.
  virtual bool ShowInterstitialWithSubstitution(const Object* requester, AdResultHandler onClosed,
                                                std::string_view placement) = 0;
  virtual void ToggleBanner(bool show, BannerPosition position = BannerPosition::BottomCenter) = 0;
  virtual void SetUserConsent(bool consent) = 0;

  // One call per paid impression (interstitial, banner, medium rectangle, rewarded):
  // the unit identifier and the details.
  Event<const std::string&, const AdInfo&> OnAdRevenuePaid;
};

}  // namespace sf
