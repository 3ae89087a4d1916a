/*
 * Pretends to play adverts. A show call checks that a kind is loaded, then Show records the
 * placement, raises the revenue event and starts Close, which waits for the advert's length and
 * reports the result. Interstitials share one timestamp that keeps them at least the minimum
 * interval apart.
 */
#include "game/ads/simulated_advertising.h"

namespace sf {

bool SimulatedAdvertising::IsReady() const {
  return outcome != AdOutcome::Unready && world_.clock().wallTime() >= readyAfterSeconds;
}

bool SimulatedAdvertising::HasLoadedAdvertisement(AdKind kind) const {
  if (!IsReady() || !networkReachable || outcome == AdOutcome::Fail) return false;
  // An interstitial shown at 40 s blocks the next until 70 s. The timestamp starts at minus the
  // interval, so the first one need not wait.
  if (kind == AdKind::Interstitial) return world_.clock().wallTime() - lastInterstitial_ >= MIN_INTERSTITIAL_INTERVAL;
  return true;
}

bool SimulatedAdvertising::ShowRewardedWithSubstitution(const Object& requester, ResultHandler onResult,
                                                        const std::string& placement) {
  if (HasLoadedAdvertisement(AdKind::Rewarded)) return Show(AdKind::Rewarded, requester, std::move(onResult), placement);
  if (HasLoadedAdvertisement(AdKind::Interstitial))
    return Show(AdKind::Interstitial, requester, std::move(onResult), placement);
  return false;
}

bool SimulatedAdvertising::ShowInterstitialWithSubstitution(const Object& requester, ResultHandler onResult,
                                                            const std::string& placement) {
  // Within the minimum interval nothing is shown, not even a substitute.
  if (world_.clock().wallTime() - lastInterstitial_ < MIN_INTERSTITIAL_INTERVAL) return false;
  if (HasLoadedAdvertisement(AdKind::Interstitial))
    return Show(AdKind::Interstitial, requester, std::move(onResult), placement);
  if (HasLoadedAdvertisement(AdKind::Rewarded)) return Show(AdKind::Rewarded, requester, std::move(onResult), placement);
  return false;
}

bool SimulatedAdvertising::Show(AdKind kind, const Object& requester, ResultHandler onResult,
                                const std::string& placement) {
  const bool rewarded = kind == AdKind::Rewarded;
  // Rewarded adverts leave the timestamp alone and so do not delay an interstitial.
  if (!rewarded) lastInterstitial_ = world_.clock().wallTime();
  shown_.push_back(placement);
  ++showing_;
  AdRevenueInfo info{0.01, "Simulated", rewarded ? "sim-rewarded" : "sim-interstitial",
                     rewarded ? "REWARDED" : "INTER"};
  onRevenuePaid.Raise(info.adUnitIdentifier, info);
  // A substituted interstitial counts as watched; a closed rewarded one does not.
  const bool result = !rewarded || outcome == AdOutcome::Watch;
  // The result is fixed now, so changing the outcome while the advert plays has no effect on it.
  // Close gets a handle, not a reference, because the requester may die during the wait.
  world_.scheduler().Start(nullptr, Close(requester.handle(), std::move(onResult), result), false);
  return true;
}

Task<void> SimulatedAdvertising::Close(Handle requester, ResultHandler onResult, bool result) {
  co_await Delay(static_cast<int>(advertSeconds * 1000));
  // Lowered before the handler runs, so the handler no longer sees this advert as showing, and
  // lowered even when the requester is gone.
  --showing_;
  if (onResult && IsAlive(requester)) onResult(result);
}

}  // namespace sf
