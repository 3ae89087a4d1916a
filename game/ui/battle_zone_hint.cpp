#include "game/ui/battle_zone_hint.h"

#include "engine/scene/world.h"
#include "engine/ui/text.h"
#include "game/battle/start_battle_area.h"

namespace sf {

void BattleZoneHint::Update() {
  if (!area_)
    area_ = world().FindObjectOfType<StartBattleArea>();  // the level comes after the interface
  const StartBattleArea* area = area_.Get();
  if (Text* t = text.Get()) t->SetEnabled(area && area->WaitsForArmy());
}

}  // namespace sf
