#include "engine/ui/ui_layout.h"

#include <algorithm>

#include "engine/scene/game_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/graphic.h"
#include "engine/ui/pointer_target.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/screen.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"

namespace sf {

uint64_t UiLayout::CurrentPass(World& world) {
  const UiLayout* layout = world.TryGet<UiLayout>();
  return layout ? layout->pass_ : 0;
}

std::vector<Canvas*> UiLayout::RootCanvases() const {
  std::vector<Canvas*> roots;
  for (Canvas* c : world_.FindObjectsOfType<Canvas>()) {
    if (!c->enabled()) continue;
    const Transform* parent = c->transform().parent();
    if (parent && parent->gameObject().GetComponentInParent<Canvas>()) continue;  // laid out as a rectangle
    roots.push_back(c);
  }
  std::stable_sort(roots.begin(), roots.end(), [](Canvas* a, Canvas* b) { return a->sortingOrder < b->sortingOrder; });
  return roots;
}

void UiLayout::Run() {
  ++pass_;
  elements_.clear();
  const Vec2 screen = world_.Get<Screen>().size();
  for (Canvas* canvas : RootCanvases()) {
    const float scale = canvas->ScaleFactor(screen);
    const Rect whole{Vec2(0), screen / scale};
    Visit(canvas->rectTransform(), whole, {Vec2(scale), Vec2(0), 1, true, true, 0}, *canvas);
  }
}

void UiLayout::Visit(RectTransform& rt, const Rect& rect, const Inherited& parent, Canvas& canvas) {
  GameObject& go = rt.gameObject();
  Inherited here = parent;
  if (&rt != &canvas.rectTransform()) {
    // Scaling about the pivot keeps the pivot in place and carries the children along.
    const Vec2 pivotPoint = rect.min + rect.size() * rt.pivot;
    const Vec2 s(go.transform().localScale());
    here.offset = parent.offset + parent.scale * (pivotPoint - s * pivotPoint);
    here.scale = parent.scale * s;
  }
  if (auto* group = go.GetComponent<CanvasGroup>(); group && group->enabled()) {
    here.alpha *= Clamp01(group->alpha);
    here.interactable = here.interactable && group->interactable;
    here.blocksRaycasts = here.blocksRaycasts && group->blocksRaycasts;
  }
  rt.rect_ = rect;
  rt.toScreenScale_ = here.scale;
  rt.toScreenOffset_ = here.offset;
  rt.groupAlpha_ = here.alpha;
  rt.groupInteractable_ = here.interactable;
  rt.groupBlocksRaycasts_ = here.blocksRaycasts;
  rt.drawIndex_ = static_cast<int>(elements_.size());
  rt.depth_ = here.depth;
  rt.pass_ = pass_;
  rt.canvas_ = &canvas;

  UiElement element{&rt, go.GetComponent<Graphic>(), go.GetComponent<Selectable>()};
  if (auto* text = dynamic_cast<Text*>(element.graphic)) text->Refresh(rect.size());
  elements_.push_back(element);

  ++here.depth;
  for (Transform* child : go.transform().children()) {
    GameObject& c = child->gameObject();
    if (!c.activeSelf()) continue;
    if (auto* childRect = c.GetComponent<RectTransform>()) Visit(*childRect, childRect->Compute(rect), here, canvas);
  }
}

const UiElement* UiLayout::Raycast(Vec2 p) const {
  for (auto it = elements_.rbegin(); it != elements_.rend(); ++it) {
    const UiElement& e = *it;
    if (!e.graphic || !e.graphic->raycastTarget || !e.graphic->enabled()) continue;
    if (!e.rect->groupBlocksRaycasts() || !e.rect->screenRect().Contains(p)) continue;
    return &e;
  }
  return nullptr;
}

Component* UiLayout::PointerTargetOf(GameObject& go) {
  for (Transform* t = &go.transform(); t; t = t->parent()) {
    for (const auto& c : t->gameObject().components())
      if (c->enabled() && dynamic_cast<PointerTarget*>(c.get())) return c.get();
    if (t->gameObject().GetComponent<Canvas>()) break;
  }
  return nullptr;
}

}  // namespace sf
