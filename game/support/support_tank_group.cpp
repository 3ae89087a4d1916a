/*
 * Activates tanks from the front of the list, as many as the current level number: with four
 * tanks, level 2 wakes two and level 9 wakes four. Without a levels manager the level counts as 1.
 */
#include "game/support/support_tank_group.h"

#include <algorithm>

#include "engine/inject/member_table.h"
#include "engine/scene/game_object.h"
#include "game/level/levels_manager.h"
#include "game/support/reward_support_tank.h"

namespace sf {

void SupportTankGroup::Members(MemberTable& t) {
  t.Inject("levelsManager", &SupportTankGroup::levelsManager);
}

void SupportTankGroup::Awake() {
  const int64_t level = levelsManager ? levelsManager->CurrentLevelNumber() : 1;
  const auto count = static_cast<size_t>(std::clamp<int64_t>(level, 0, tanks.size()));
  for (size_t i = 0; i < count; ++i)
    if (RewardSupportTank* tank = tanks[i].Get()) tank->gameObject().SetActive(true);
}

}  // namespace sf
