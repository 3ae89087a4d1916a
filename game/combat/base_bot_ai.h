#pragma once
#include <memory>

#include "engine/scene/component.h"
#include "game/combat/npc_data.h"

namespace sf {

// A fighting unit of either side.
class BaseBotAI : public Component {
 public:
  std::shared_ptr<const NPCData> npcData;  // the tuning of the unit's kind, set in the template
};

}  // namespace sf
