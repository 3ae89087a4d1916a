/*
 * Plays out adverts on a timer, following the settings in simulation. A show request that passes
 * the checks goes to Begin, which fills showing_ and usually overlay_; Update, hooked to the Input
 * phase, then advances the time, and Finish clears both and reports the result to the handler. A
 * filled showing_ without overlay_ marks an advert that is going to fail.
 */
#include "engine/services/desktop_ad_service.h"

#include <array>

#include "engine/core/log.h"

namespace sf {
namespace {
// Positions are cast to AdOutcome and back, so the order must match the enum's values.
constexpr std::array<std::string_view, 4> kOutcomeNames = {"watch", "close-early", "not-loaded",
                                                           "fail-to-show"};
}  // namespace

std::optional<AdOutcome> ParseAdOutcome(std::string_view text) {
  for (size_t i = 0; i < kOutcomeNames.size(); ++i)
    if (kOutcomeNames[i] == text) return static_cast<AdOutcome>(i);
  return std::nullopt;
}

std::string_view AdOutcomeName(AdOutcome outcome) {
  return kOutcomeNames[static_cast<size_t>(outcome)];
}

DesktopAdService::DesktopAdService(World& world) : world_(world) {
  world.AddPhaseHook(FramePhase::Input, [this] { Update(); });
}

bool DesktopAdService::IsReady() const {
  return simulation.present && now() >= simulation.readySeconds;
}

bool DesktopAdService::Loaded(AdKind kind) const {
  // While one advert is showing nothing counts as loaded, so a second cannot start over it.
  if (!IsReady() || showing_ || simulation.outcome == AdOutcome::NotLoaded) return false;
  return kind == AdKind::Rewarded ? simulation.rewardedLoaded : simulation.interstitialLoaded;
}

bool DesktopAdService::InterstitialAllowed() const {
  // The first interstitial needs no wait. After one at 100 with an interval of 30, the next is
  // refused at 129 and allowed at 130.
  return simulation.interstitialsEnabled &&
         (!anyInterstitial_ || now() - lastInterstitial_ >= simulation.minInterstitialInterval);
}

bool DesktopAdService::HasLoadedAd(AdKind kind) const {
  return Loaded(kind) && (kind == AdKind::Rewarded || InterstitialAllowed());
}

bool DesktopAdService::ShowRewardedWithSubstitution(const Object* requester,
                                                    AdResultHandler onClosed,
                                                    std::string_view placement) {
  if (HasLoadedAd(AdKind::Rewarded))
    return Begin(AdKind::Rewarded, requester, std::move(onClosed), placement);
  if (HasLoadedAd(AdKind::Interstitial))
    return Begin(AdKind::Interstitial, requester, std::move(onClosed), placement);
  Log::Info("No advert to show for \"{}\"", placement);
  return false;
}

bool DesktopAdService::ShowInterstitialWithSubstitution(const Object* requester,
                                                        AdResultHandler onClosed,
                                                        std::string_view placement) {
  // Checked before either kind, so the rewarded substitute is held back by the interval too,
  // although showing it does not restart the interval.
  if (!InterstitialAllowed()) return false;
  if (Loaded(AdKind::Interstitial))
    return Begin(AdKind::Interstitial, requester, std::move(onClosed), placement);
  if (Loaded(AdKind::Rewarded))
    return Begin(AdKind::Rewarded, requester, std::move(onClosed), placement);
  Log::Info("No advert to show for \"{}\"", placement);
  return false;
}

bool DesktopAdService::Begin(AdKind kind, const Object* requester, AdResultHandler handler,
                             std::string_view placement) {
  // hasRequester tells a request made without a requester, whose handler is called regardless,
  // from one whose requester has since been destroyed.
  showing_ = Showing{kind, std::string(placement), requester ? requester->handle() : Handle{},
                     requester != nullptr, std::move(handler)};
  // Without an overlay the next Update reports false, and the interstitial interval is not
  // started.
  if (simulation.outcome == AdOutcome::FailToShow) return true;  // fails when it would appear
  const double length =
      kind == AdKind::Rewarded ? simulation.rewardedSeconds : simulation.interstitialSeconds;
  overlay_ = AdOverlay{kind, std::string(placement), length, length};
  if (kind == AdKind::Interstitial) {
    lastInterstitial_ = now();
    anyInterstitial_ = true;
  }
  return true;
}

void DesktopAdService::CloseAd() {
  if (!showing_ || !overlay_) return;
  // An interstitial counts as a success however early it closes; a rewarded advert left at 12 of
  // 30 seconds gives false.
  Finish(showing_->kind == AdKind::Interstitial || showing_->elapsed >= overlay_->length);
}

void DesktopAdService::Finish(bool result) {
  Showing done = std::move(*showing_);
  showing_.reset();
  overlay_.reset();
  // Cleared first: the handler may ask for the next advert.
  if (done.handler && (!done.hasRequester || IsAlive(done.requester))) done.handler(result);
}

void DesktopAdService::PayImpression(AdKind kind) {
  const bool rewarded = kind == AdKind::Rewarded;
  const AdInfo info{simulation.revenue, kNetworkName,
                    rewarded ? "desktop-rewarded" : "desktop-interstitial",
                    rewarded ? "REWARDED" : "INTER"};
  OnAdRevenuePaid.Raise(info.adUnitIdentifier, info);
}

void DesktopAdService::ToggleBanner(bool show, BannerPosition position) {
  if (!simulation.present) return;
  // The position is taken even when visibility stays the same, but an impression is paid only on
  // going from hidden to shown.
  bannerPosition_ = position;
  if (show == bannerVisible_) return;
  bannerVisible_ = show;
  if (show) {
    const AdInfo info{simulation.revenue, kNetworkName, "desktop-banner", "BANNER"};
    OnAdRevenuePaid.Raise(info.adUnitIdentifier, info);
  }
}

void DesktopAdService::Update() {
  if (!showing_) return;
  if (!overlay_) {
    Log::Warning("Advert for \"{}\" failed to show", showing_->placement);
    Finish(false);
    return;
  }
  // The first update only pays the impression; time counts from the next one.
  if (!showing_->displayed) {
    showing_->displayed = true;
    PayImpression(showing_->kind);
    if (!showing_) return;  // a revenue handler may have closed it
  } else {
    showing_->elapsed += world_.clock().unscaledDeltaTime();
  }
  const double length = overlay_->length;
  overlay_->secondsLeft = std::max(0.0, length - showing_->elapsed);
  const bool interstitial = showing_->kind == AdKind::Interstitial;
  // With closeEarlySeconds 3 and a length of 30, a rewarded advert ends at 3 with false. A setting
  // of 40 is cut to 30, where the full length is reached and the result is true.
  if (simulation.outcome == AdOutcome::CloseEarly &&
      showing_->elapsed >= std::min(simulation.closeEarlySeconds, length))
    Finish(interstitial || showing_->elapsed >= length);
  else if (showing_->elapsed >= length)
    Finish(true);
}

}  // namespace sf
