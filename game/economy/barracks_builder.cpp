/*
 * Drives one build spot from its stored record. Waking loads the price left and the built flag,
 * each payment taken by the pay-in routine is saved at once, and the last one sets the flag and
 * swaps the building place for the factory. While the game runs the price lives in currentPrise,
 * and only Save copies it into buildStats, so a change to it lasts only if Save follows.
 */
#include "game/economy/barracks_builder.h"

#include "engine/core/log.h"
#include "engine/physics/collider.h"
#include "game/economy/unit_factory.h"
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
  // Must come before Load, which ends in ApplyBuiltState and starts the spawning there if the
  // barrack already stands.
  unitFactory = GetComponentInParent<UnitFactory>();
  Load();
}

// Only spots that have woken and are still enabled count, so the first to wake keeps a shared name
// and later ones lose it.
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
  // The slots first: the building's upgrade spot unlocks them when it wakes.
  SetActive(unitPos, built);
  SetActive(factory, built);
  SetActive(buildPlace, !built);
  if (built && unitFactory) unitFactory->StartUnitSpawn();
}

void BarracksBuilder::Pay(int32_t coins) {
  currentPrise -= coins;
  Save();
  OnPriseChanged.Raise(currentPrise);
}

void BarracksBuilder::OnPaidUp() {
  // A session that ends after the last Pay but before this Save leaves a record with price 0 and
  // no flag. The next stop on the spot then comes straight here without taking coins.
  buildStats.isBuilded = true;
  Save();
  ApplyBuiltState();
  OnFactoryBuilded.Raise();
}

}  // namespace sf
