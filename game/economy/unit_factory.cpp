/*
 * Produces a barrack's units in an endless routine that starts once. Each round waits out the
 * cooldown, takes a unit from the current pool, sends it to a standing slot, gives it the
 * barrack's statistics and enters it in the army roster. TankFactory changes only the choice of
 * pool.
 */
#include "game/economy/unit_factory.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/pool/object_pools.h"
#include "game/combat/base_bot_ai.h"
#include "game/combat/bot_state_provider.h"
#include "game/combat/stats_handler.h"
#include "game/economy/barrack_upgrader.h"
#include "game/economy/unit_position_handler.h"

namespace sf {
namespace {
// CurrentPool returns a reference, so its fallback has to outlive the call.
const std::string NO_POOL;
}  // namespace

void UnitFactory::StartUnitSpawn() {
  if (producing) return;
  producing = true;
  StartRoutine(Produce());
}

const std::string& UnitFactory::CurrentPool() const { return pool.empty() ? NO_POOL : pool[0]; }

Routine UnitFactory::Produce() {
  while (true) {
    const UnitPositionHandler* slots = positionHandler.Get();
    // Checked before the wait: a slot that frees up during the cooldown counts from the next
    // round.
    const bool slotFree = slots && slots->PositionsCount() > 0;
    co_await Seconds(cooldown);
    if (slotFree) SpawnUnit();
  }
}

void UnitFactory::SpawnUnit() {
  ObjectPools* pools = world().FindObjectOfType<ObjectPools>();
  UnitPositionHandler* slots = positionHandler.Get();
  BarrackUpgrader* stats = upgrader.Get();
  if (!pools || !slots || !stats) return;
  const Transform& at = spawnPosition ? spawnPosition->transform() : transform();
  GameObject* unit = pools->Take(CurrentPool(), at.position(), at.rotation());
  if (!unit) return;  // the pools have said why
  BaseBotAI* bot = unit->GetComponent<BaseBotAI>();
  // Tested before TakePosition, so a wrong pool entry goes back without using up a slot.
  if (!bot) {
    Log::Error("{}: pool \"{}\" holds no unit", gameObject().name(), CurrentPool());
    pools->Return(CurrentPool(), *unit);
    return;
  }
  bot->ChangeDestinationTarget(slots->TakePosition());
  bot->ChangeState(CharacterStates::Move);
  if (StatsHandler* handler = unit->GetComponent<StatsHandler>()) handler->SetUpgrader(*stats);
  bot->LoadStats();
  if (BotStateProvider* roster = BotStateProvider::Instance()) roster->AddBotToList(bot);
}

const std::string& TankFactory::CurrentPool() const {
  const BarrackUpgrader* stats = upgrader.Get();
  if (pool.empty() || !stats) return UnitFactory::CurrentPool();
  const int32_t level = stats->GetBarrackStats().level;
  // Level 1 gives index 0 and level 9 gives 5; with only three pools listed, the next line lowers
  // that 5 to 2.
  const int32_t index = std::clamp(level - 1, 0, MODELS - 1);
  return pool[std::min<size_t>(index, pool.size() - 1)];
}

}  // namespace sf
