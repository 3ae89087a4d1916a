/*
 * Copies a slider's value and its group's visibility to boxes in the 3D view once per frame, in
 * LateUpdate.
 */
#include "game/ui/world_bar.h"

#include "engine/ui/canvas_group.h"
#include "engine/ui/slider.h"

namespace sf {

void SetBarFill(Transform& fill, float width, float share) {
  const Vec3 scale = fill.localScale();
  fill.SetLocalScale({width * share, scale.y, scale.z});
  const Vec3 at = fill.localPosition();
  // With width 4 and share 0.25, a unit box centred on its origin is 1 wide at x = -1.5, so its
  // left end stays at -2.
  fill.SetLocalPosition({(share - 1) * width * 0.5f, at.y, at.z});
}

void WorldBar::LateUpdate() {
  const Slider* s = slider.Get();
  const CanvasGroup* g = group.Get();
  const float value = s ? s->normalizedValue() : 0.f;
  const bool shown = s && (!g || g->alpha > 0);
  if (GameObject* b = back.Get()) b->SetActive(shown);
  GameObject* f = fill.Get();
  if (!f) return;
  f->SetActive(shown && value > 0);
  SetBarFill(f->transform(), width, value);
}

}  // namespace sf
