/*
 * Offers a pop-up at intervals, taking turns between support tanks and the supply box. The
 * Cooldown routine waits for canCountCooldown, lets cooldownTime pass, checks the conditions and
 * has TryShowPopUp raise an event. That call clears the flag, so the next count waits until the
 * flag is set again or RestartCooldown starts a new routine.
 */
#include "game/ui/pop_up_manager.h"

#include "engine/core/log.h"
#include "engine/inject/member_table.h"
#include "engine/services/network_reachability.h"
#include "game/ads/ad_manager.h"
#include "game/ads/interstitial_handler.h"
#include "game/audio/game_audio_handler.h"
#include "game/level/game_state_handler.h"
#include "game/tutorial/tutorial_manager.h"
#include "game/ui/support_button.h"

namespace sf {

const char* PopUpTypeName(PopUpType type) {
  return type == PopUpType::SupplyBox ? "SupplyBox" : "SupportTanks";
}

void PopUpManager::Members(MemberTable& t) {
  t.Inject("tutorialManager", &PopUpManager::tutorialManager);
  t.Inject("audioHandler", &PopUpManager::audioHandler);
  t.Inject("interstitialHandler", &PopUpManager::interstitialHandler);
}

void PopUpManager::Start() {
  if (interstitialHandler)
    interstitialHandler->OnCanCountCooldown.Subscribe(*this, [this] { CanCountCooldown(); });
  stateHandler = GameStateHandler::Instance();
  // Read once: the tutorial level never gets an offer, even after it finishes.
  isTutorFinished = tutorialManager && tutorialManager->IsFinished();
  if (ActiveOnStart) cooldown_ = StartRoutine(Cooldown());
}

void PopUpManager::RestartCooldown() {
  // The old routine must stop first, or two would count side by side and make separate offers.
  StopRoutine(cooldown_);
  cooldown_ = StartRoutine(Cooldown());
  Log::Info("[PopUpManager] Restart Cooldown");
}

bool PopUpManager::IsReachable() { return world().Get<NetworkReachability>().IsReachable(); }

bool PopUpManager::CheckIfHasAnyAD() const {
  const ADManager* ads = ADManager::Instance();
  // One loaded advert of either kind is enough.
  return ads && (ads->HasLoadedAd(AdKind::Rewarded) || ads->HasLoadedAd(AdKind::Interstitial));
}

bool PopUpManager::CheckIfCanShowPopUp() {
  const GameStateHandler* state = stateHandler.Get();
  const bool inRun = state && (state->GetGameState() == GameState::Game ||
                               state->GetGameState() == GameState::Attack);
  return IsReachable() && inRun && isTutorFinished && CheckIfHasAnyAD();
}

Routine PopUpManager::Cooldown() {
  Log::Info("Pop Up Cooldown Start Routine");
  // A new routine starts armed, so a restart also lifts the hold left by an earlier offer.
  canCountCooldown = true;
  for (;;) {
    co_await Until([this] { return canCountCooldown; });
    // The time counts from when the flag is seen set: re-armed at 40 seconds with a cooldownTime
    // of 60, the next check comes at about 100.
    co_await Seconds(cooldownTime);
    const bool canShow = CheckIfCanShowPopUp();
    Log::Info("CheckIfCanShowPopUp {}", canShow ? "True" : "False");
    // The flag is still set after a failed check, so another full cooldown passes before the next
    // one.
    if (!canShow) continue;
    if (audioHandler) audioHandler->PlayEffect(popUpSoundSO);
    TryShowPopUp();
  }
}

void PopUpManager::TryShowPopUp() {
  Log::Info("TryShowPopUp: Pop-Up {}", PopUpTypeName(currentPopUp));
  canCountCooldown = false;  // until the offer is watched, or something else re-arms it
  const SupportButton* support = supportButton.Get();
  // When support cannot be called, its turn raises the supply event instead.
  const bool offersSupport =
      currentPopUp == PopUpType::SupportTanks && support && support->CanCallSupport();
  (offersSupport ? OnSupportPopUp : OnSupplyPopUp).Raise();
  // The turn flips by whose turn it was, not by what was raised: a support turn that fell back to
  // supply is followed by the regular supply turn, giving two supply offers in a row.
  currentPopUp =
      currentPopUp == PopUpType::SupportTanks ? PopUpType::SupplyBox : PopUpType::SupportTanks;
}

}  // namespace sf
