#pragma once
#include <memory>

#include "engine/core/event.h"
#include "engine/scene/world.h"
#include "game/combat/live.h"
#include "game/combat/npc_data.h"

namespace sf {

// A fighting unit of either side.
class BaseBotAI : public Component {
 public:
  std::shared_ptr<const NPCData> npcData;  // the tuning of the unit's kind, set in the template
  WeakRef<GameObject> mesh;                // the visible body
  Event<BaseBotAI&> OnBotDied;             // once, when the unit dies

  Live* live() const { return GetComponent<Live>(); }
  bool IsAlive() const { return live() && !live()->IsDead(); }
  void SetMesh(bool flag) {
    if (GameObject* body = mesh.Get()) body->SetActive(flag);
  }
};

}  // namespace sf
