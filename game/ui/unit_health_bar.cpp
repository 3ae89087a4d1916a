/*
 * Takes the owner's health at Start as the full value and redraws the fill on each health event.
 */
#include "game/ui/unit_health_bar.h"

#include <algorithm>

#include "engine/scene/game_object.h"
#include "game/combat/live.h"
#include "game/ui/world_bar.h"

namespace sf {

// After the unit's own start, which sets its full health.
void UnitHealthBar::Start() {
  Live* owner = GetComponentInParent<Live>();
  if (!owner) return;
  // At least 1, because Show divides by it.
  fullHealth = std::max(1, owner->Health());
  owner->OnHealthChangedEvent().Subscribe(*this, [this](int h) { Show(h); });
  Show(owner->Health());
}

void UnitHealthBar::LateUpdate() { transform().SetRotation(kIdentity); }

void UnitHealthBar::Show(int health) {
  GameObject* part = fill.Get();
  if (!part) return;
  // The casts keep the fraction: 30 of 120 gives 0.25. Health above the starting value still draws
  // a full bar.
  const float share =
      std::clamp(static_cast<float>(health) / static_cast<float>(fullHealth), 0.f, 1.f);
  SetBarFill(part->transform(), width, share);
}

}  // namespace sf
