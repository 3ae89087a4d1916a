/*
 * Keeps a barrack's standing slots in two lists: all markers in child order, and the free unlocked
 * ones used as a stack. Taking a slot pops the stack and lowers the count; the roster's cleared
 * event rebuilds the stack from the unlocked markers. Awake has to collect the markers before
 * slots are unlocked, because the unlocked number is cut to the markers found.
 */
#include "game/economy/unit_position_handler.h"

#include <algorithm>

#include "engine/core/log.h"
#include "game/combat/bot_state_provider.h"

namespace sf {

void UnitPositionHandler::Awake() {
  for (UnitPosition* marker : GetComponentsInChildren<UnitPosition>(true))
    positions.emplace_back(marker);
  ShowUnlocked();
}

void UnitPositionHandler::FollowRoster() {
  BotStateProvider* provider = BotStateProvider::Instance();
  // Both OnEnable and Start come here; the remembered roster keeps the second call from
  // subscribing again.
  if (roster || !provider) return;
  roster = provider;
  clearedSubscription =
      provider->OnUnitPositionCleared.Subscribe(*this, [this] { ResetPositionsCount(); });
}

void UnitPositionHandler::OnDisable() {
  if (BotStateProvider* provider = roster.Get())
    provider->OnUnitPositionCleared.Unsubscribe(clearedSubscription);
  roster.Reset();
}

Vec3 UnitPositionHandler::TakePosition() {
  if (positionCount <= 0 || unlockedPositions.empty()) return Vec3(0);
  UnitPosition* slot = unlockedPositions.back().Get();
  unlockedPositions.pop_back();
  // The count drops even if the marker is gone, in step with the list.
  --positionCount;
  return slot ? slot->transform().position() : Vec3(0);
}

void UnitPositionHandler::SetMaxPos(int32_t posCount) {
  maxPosCount = posCount;
  ResetPositionsCount();
}

void UnitPositionHandler::AddPosition() {
  if (maxPosCount >= static_cast<int32_t>(positions.size())) {
    Log::Error("{}: no standing slot left to unlock beyond {}", gameObject().name(), maxPosCount);
    return;
  }
  // The old maximum is the index of the next locked slot: with 3 unlocked, positions[3] is the
  // fourth.
  UnitPosition* slot = positions[maxPosCount].Get();
  ++maxPosCount;
  ++positionCount;
  if (slot) {
    slot->gameObject().SetActive(true);
    unlockedPositions.emplace_back(slot);
  }
}

void UnitPositionHandler::ResetPositionsCount() {
  // Set first, because ShowUnlocked may lower both numbers to the markers placed.
  positionCount = maxPosCount;
  ShowUnlocked();
}

void UnitPositionHandler::ShowUnlocked() {
  if (maxPosCount > static_cast<int32_t>(positions.size())) {
    Log::Error("{}: {} standing slots unlocked, but only {} are placed", gameObject().name(),
               maxPosCount, positions.size());
    maxPosCount = positionCount = static_cast<int32_t>(positions.size());
  }
  unlockedPositions.clear();
  for (int32_t i = 0; i < static_cast<int32_t>(positions.size()); ++i) {
    UnitPosition* slot = positions[i].Get();
    if (!slot) continue;
    const bool unlocked = i < maxPosCount;
    slot->gameObject().SetActive(unlocked);
    if (unlocked) unlockedPositions.emplace_back(slot);
  }
}

}  // namespace sf
