#pragma once
#include <string>
#include <vector>

#include "engine/routine/task.h"
#include "engine/scene/world.h"
#include "game/ads/i_advertising_service.h"

namespace sf {

// How the desktop stand-in for the advertising service behaves.
enum class AdOutcome { Watch, Close, Unready, Fail };

// A desktop stand-in for the advertising service: ready after a short wall-clock delay,
// adverts that "play" for a few wall-clock seconds and end as the chosen outcome says.
class SimulatedAdvertising : public Subsystem, public IAdvertisingService {
 public:
  static constexpr double MIN_INTERSTITIAL_INTERVAL = 30;

  explicit SimulatedAdvertising(World& world) : world_(world) {}

  AdOutcome outcome = AdOutcome::Watch;
  double readyAfterSeconds = 0.5;
  double advertSeconds = 1.0;
  bool networkReachable = true;

  bool IsReady() const override;
  bool Exists() const override { return true; }
  bool HasLoadedAdvertisement(AdKind kind) const override;
  bool ShowRewardedWithSubstitution(const Object& requester, ResultHandler onResult, const std::string& placement) override;
  bool ShowInterstitialWithSubstitution(const Object& requester, ResultHandler onResult, const std::string& placement) override;
  void ToggleBanner(bool show) override { bannerShown_ = show; }
  void SetUserConsent(bool consent) override { consent_ = consent; }
  bool IsNetworkReachable() const override { return networkReachable; }

  bool bannerShown() const { return bannerShown_; }
  bool consent() const { return consent_; }
  bool advertShowing() const { return showing_ > 0; }
  // Placements of every advert shown, in order.
  const std::vector<std::string>& shownPlacements() const { return shown_; }

 private:
  bool Show(AdKind kind, const Object& requester, ResultHandler onResult, const std::string& placement);
  Task<void> Close(Handle requester, ResultHandler onResult, bool result);

  World& world_;
  double lastInterstitial_ = -MIN_INTERSTITIAL_INTERVAL;
  bool bannerShown_ = false;
  bool consent_ = false;
  int showing_ = 0;
  std::vector<std::string> shown_;
};

}  // namespace sf
