#include "game/ui/bonus_life_display.h"

#include "engine/ui/canvas_group.h"

namespace sf {

void BonusLifeDisplay::ShowPanel(float alpha, bool flag) {
  CanvasGroup* group = window.Get();
  if (!group) return;
  group->alpha = alpha;
  group->interactable = flag;
  group->blocksRaycasts = flag;
}

}  // namespace sf
