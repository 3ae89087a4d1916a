#include "game/economy/barracks_builder.h"

#include "engine/core/log.h"
#include "engine/physics/collider.h"
#include "game/economy/coin_wallet.h"
#include "game/economy/pay_in.h"
#include "game/player/player_controller.h"
#include "game/save/saver.h"

namespace sf {
namespace {
void SetActive(const WeakRef<GameObject>& go, bool active) {
  if (GameObject* g = go.Get()) g->SetActive(active);
}
}  // namespace

void BarracksBuilder::Awake() {
  if (NameTakenByAnotherSpot()) {
    // Two spots on one record would overwrite each other's progress.
    Log::Error(
        "Build spot \"{}\": the name \"{}\" is used by another spot; this spot is switched off",
        gameObject().name(), barrackName);
    gameObject().SetActive(false);
    return;
  }
  Load();
}

bool BarracksBuilder::NameTakenByAnotherSpot() const {
  for (BarracksBuilder* other :
       const_cast<World&>(world()).FindObjectsOfType<BarracksBuilder>(true))
    if (other != this && other->awoken() && other->isActiveAndEnabled() &&
        other->barrackName == barrackName)
      return true;
  return false;
}

void BarracksBuilder::Load() {
  const std::string storageName = barrackName + BarracksBuildStats::NAME_SUFFIX;
  if (auto stored = Saver::LoadRecord<BarracksBuildStats>(storageName)) {
    buildStats = *stored;
    // Always our own record name, whatever the stored text says.
    buildStats._barrackName = storageName;
    currentPrise = buildStats._prise;
    Log::Info("{} isBuilded: {}", buildStats._barrackName, buildStats.isBuilded);
  } else {
    buildStats = {prise, storageName, false};
    currentPrise = prise;
  }
  OnPriseChanged.Raise(currentPrise);
  ApplyBuiltState();
}

void BarracksBuilder::Save() {
  buildStats._prise = currentPrise;
  Saver::Save(buildStats, buildStats._barrackName);
}

void BarracksBuilder::ApplyBuiltState() {
  const bool built = buildStats.isBuilded;
  SetActive(factory, built);
  SetActive(unitPos, built);
  SetActive(buildPlace, !built);
}

void BarracksBuilder::OnTriggerStay(Collider& other) {
  if (PlayerController* player = PlayerController::OfBody(other.gameObject()))
    OnPlayerStay(*player);
}

void BarracksBuilder::OnTriggerExit(Collider& other) {
  if (PlayerController::OfBody(other.gameObject())) OnPlayerExit();
}

void BarracksBuilder::OnPlayerStay(const PlayerController& player) {
  if (buildStats.isBuilded || inBuildProgress || player.State() != CharacterStates::Idle) return;
  inBuildProgress = true;
  payIn_ = StartRoutine(PayIn());
}

void BarracksBuilder::OnPlayerExit() {
  inBuildProgress = false;
  StopRoutine(payIn_);
}

Routine BarracksBuilder::PayIn() {
  PayInRamp ramp;
  while (true) {
    if (currentPrise <= 0) {
      buildStats.isBuilded = true;
      Save();
      ApplyBuiltState();
      OnFactoryBuilded.Raise();
      co_return;
    }
    CoinWallet* wallet = CoinWallet::Instance();
    if (inBuildProgress && wallet && wallet->Coins() >= 1) {
      const int32_t take = ramp.NextTake(currentPrise, wallet->Coins());
      currentPrise -= take;
      wallet->GetCoinFromStorage(take);
      Save();
      OnPriseChanged.Raise(currentPrise);
      co_await NextFrame();
    } else {
      co_await Seconds(1);
    }
  }
}

}  // namespace sf
