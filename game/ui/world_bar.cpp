#include "game/ui/world_bar.h"

#include "engine/ui/canvas_group.h"
#include "engine/ui/slider.h"

namespace sf {

void WorldBar::LateUpdate() {
  const Slider* s = slider.Get();
  const CanvasGroup* g = group.Get();
  const float value = s ? s->normalizedValue() : 0.f;
  const bool shown = s && (!g || g->alpha > 0);
  if (GameObject* b = back.Get()) b->SetActive(shown);
  GameObject* f = fill.Get();
  if (!f) return;
  f->SetActive(shown && value > 0);
  Transform& t = f->transform();
  const Vec3 scale = t.localScale();
  t.SetLocalScale({width * value, scale.y, scale.z});
  t.SetLocalPosition({(value - 1) * width * 0.5f, t.localPosition().y, t.localPosition().z});
}

}  // namespace sf
