/*
 * Switches between UI pages and animates an object's scale over several frames.
 */
#include "game/core/extentions.h"

#include "engine/scene/game_object.h"
#include "engine/scene/world.h"
#include "engine/ui/canvas_group.h"

namespace sf {

void Extentions::SwapCanvasGroup(const std::vector<CanvasGroup*>& pages, int index) {
  for (CanvasGroup* page : pages)
    if (page) page->SetShown(false);
  // An index out of range, or one whose page is null, leaves every page hidden.
  if (index >= 0 && static_cast<size_t>(index) < pages.size() && pages[static_cast<size_t>(index)])
    pages[static_cast<size_t>(index)]->SetShown(true);
}

Routine Extentions::ScaleTo(Transform& objTransform, Vec3 scale) {
  // Held weakly because the object may be destroyed between two frames; the routine then ends
  // without touching it.
  WeakRef<GameObject> target(&objTransform.gameObject());
  const Vec3 start = objTransform.localScale() / 10.0f;
  const Vec3 end = scale / 10.0f;
  float t = 0;
  while (t < 1) {
    GameObject* go = target.Get();
    if (!go) co_return;
    go->transform().SetLocalScale(start + (end - start) * Clamp01(t));
    t += go->world().clock().deltaTime() / 1.5f;
    co_await NextFrame();
  }
}

}  // namespace sf
