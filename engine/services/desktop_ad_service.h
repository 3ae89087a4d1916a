#pragma once
#include <optional>
#include <string>

#include "engine/scene/world.h"
#include "engine/services/ad_service.h"

namespace sf {

// What the simulated player and network do with the next adverts.
enum class AdOutcome { Watch, CloseEarly, NotLoaded, FailToShow };
// "watch", "close-early", "not-loaded", "fail-to-show" (the command line's words).
std::optional<AdOutcome> ParseAdOutcome(std::string_view text);
std::string_view AdOutcomeName(AdOutcome outcome);

struct AdSimulation {
  bool present = true;
  double readySeconds = 0.5;  // after the world starts, in real time
  AdOutcome outcome = AdOutcome::Watch;
  bool rewardedLoaded = true;
  bool interstitialLoaded = true;
  bool interstitialsEnabled = true;
  double minInterstitialInterval = 30;  // seconds between interstitials shown
  double rewardedSeconds = 5;           // countdown of a rewarded advert
  double interstitialSeconds = 3;
  double closeEarlySeconds = 1;  // when CloseEarly shuts the advert
  double revenue = 0.0125;       // per impression; -1 as a network that does not report
};

// The full-screen advert the window client draws over the game.
struct AdOverlay {
  AdKind kind;
  std::string placement;
  double length;       // seconds
  double secondsLeft;  // the countdown
};

// Adverts on the desktop: nothing is fetched; an advert is a countdown on real time that
// the simulation (or the player, through CloseAd) ends.
class DesktopAdService : public Subsystem, public AdService {
 public:
  static constexpr const char* kNetworkName = "Desktop Simulation";

  explicit DesktopAdService(World& world);

  AdSimulation simulation;

  const std::optional<AdOverlay>& overlay() const { return overlay_; }
  bool bannerVisible() const { return bannerVisible_; }
  BannerPosition bannerPosition() const { return bannerPosition_; }
  bool userConsent() const { return consent_; }
  // The player shuts the advert on screen: a rewarded one counts as watched only once its
  // countdown has run out.
  void CloseAd();

  bool IsReady() const override;
  bool Exists() const override { return simulation.present; }
  bool HasLoadedAd(AdKind kind) const override;
  bool ShowRewardedWithSubstitution(const Object* requester, AdResultHandler onClosed,
                                    std::string_view placement) override;
  bool ShowInterstitialWithSubstitution(const Object* requester, AdResultHandler onClosed,
                                        std::string_view placement) override;
  void ToggleBanner(bool show, BannerPosition position = BannerPosition::BottomCenter) override;
  void SetUserConsent(bool consent) override { consent_ = consent; }

 private:
  struct Showing {
    AdKind kind;
    std::string placement;
    Handle requester;
    bool hasRequester;
    AdResultHandler handler;
    double elapsed = 0;
    bool displayed = false;
  };
  bool Loaded(AdKind kind) const;
  bool InterstitialAllowed() const;
  bool Begin(AdKind kind, const Object* requester, AdResultHandler handler,
             std::string_view placement);
  void Finish(bool result);
  void PayImpression(AdKind kind);
  void Update();
  double now() const { return world_.clock().unscaledTime(); }

  World& world_;
  std::optional<Showing> showing_;
  std::optional<AdOverlay> overlay_;
  double lastInterstitial_ = 0;
  bool anyInterstitial_ = false;
  bool bannerVisible_ = false;
  BannerPosition bannerPosition_ = BannerPosition::BottomCenter;
  bool consent_ = false;
};

}  // namespace sf
