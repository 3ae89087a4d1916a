/*
 * Flattens the canvas trees into one list in draw order and stamps each rectangle with its screen
 * transform, group state and pass number. Run sorts the root canvases and starts Visit on each;
 * Visit recurses, handing its children a copy of the inherited values, so siblings do not affect
 * one another. Raycast walks the finished list backwards and therefore sees the interface as of
 * the last Run.
 */
#include "engine/ui/ui_layout.h"

#include <algorithm>
#include <typeinfo>
#include <unordered_map>

#include "engine/scene/game_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/graphic.h"
#include "engine/ui/image.h"
#include "engine/ui/pointer_target.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/screen.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"

namespace sf {

// The interface parts an object carries. Classes are sorted once per concrete type: casts
// for every component of every element each frame cost more than the whole layout.
struct UiParts {
  RectTransform* rect = nullptr;
  Graphic* graphic = nullptr;
  Selectable* selectable = nullptr;
  CanvasGroup* group = nullptr;
  Text* text = nullptr;
  Image* image = nullptr;
};

namespace {

enum : uint8_t { kRect = 1, kGraphic = 2, kSelectable = 4, kGroup = 8, kText = 16, kImage = 32 };

uint8_t KindOf(Component& c) {
  // Shared by all calls and without a lock, so layouts must not run on several threads at once.
  static std::unordered_map<const std::type_info*, uint8_t> kinds;
  const std::type_info* type = &typeid(c);
  if (auto it = kinds.find(type); it != kinds.end()) return it->second;
  uint8_t kind = 0;
  if (dynamic_cast<RectTransform*>(&c)) kind |= kRect;
  if (dynamic_cast<Graphic*>(&c)) kind |= kGraphic;
  if (dynamic_cast<Selectable*>(&c)) kind |= kSelectable;
  if (dynamic_cast<CanvasGroup*>(&c)) kind |= kGroup;
  if (dynamic_cast<Text*>(&c)) kind |= kText;
  if (dynamic_cast<Image*>(&c)) kind |= kImage;
  kinds.emplace(type, kind);
  return kind;
}

UiParts PartsOf(const GameObject& go) {
  UiParts parts;
  for (const auto& owned : go.components()) {
    Component& c = *owned;
    const uint8_t kind = KindOf(c);
    // The first component of each kind wins. The static casts rely on KindOf having proved the
    // type with a dynamic cast.
    if ((kind & kRect) && !parts.rect) parts.rect = static_cast<RectTransform*>(&c);
    if ((kind & kGraphic) && !parts.graphic) parts.graphic = static_cast<Graphic*>(&c);
    if ((kind & kSelectable) && !parts.selectable) parts.selectable = static_cast<Selectable*>(&c);
    if ((kind & kGroup) && !parts.group) parts.group = static_cast<CanvasGroup*>(&c);
    if ((kind & kText) && !parts.text) parts.text = static_cast<Text*>(&c);
    if ((kind & kImage) && !parts.image) parts.image = static_cast<Image*>(&c);
  }
  return parts;
}

}  // namespace

// Run raises the counter before it visits anything, so stamped passes start at 1 and 0 means that
// no layout has run.
uint64_t UiLayout::CurrentPass(World& world) {
  const UiLayout* layout = world.TryGet<UiLayout>();
  return layout ? layout->pass_ : 0;
}

std::vector<Canvas*> UiLayout::RootCanvases() const {
  std::vector<Canvas*> roots;
  for (Canvas* c : world_.FindObjectsOfType<Canvas>()) {
    if (!c->enabled()) continue;
    // The search starts at the parent so that a canvas does not find itself and count as nested.
    const Transform* parent = c->transform().parent();
    if (parent && parent->gameObject().GetComponentInParent<Canvas>())
      continue;  // laid out as a rectangle
    roots.push_back(c);
  }
  // A stable sort keeps canvases of equal order in the order they were found.
  std::stable_sort(roots.begin(), roots.end(),
                   [](Canvas* a, Canvas* b) { return a->sortingOrder < b->sortingOrder; });
  return roots;
}

void UiLayout::Run() {
  ++pass_;
  elements_.clear();
  const Vec2 screen = world_.Get<Screen>().size();
  for (Canvas* canvas : RootCanvases()) {
    const float scale = canvas->ScaleFactor(screen);
    // In canvas units: a 1920x1080 screen at scale 2 gives 960x540, which the inherited scale
    // turns back into pixels.
    const Rect whole{Vec2(0), screen / scale};
    Visit(canvas->rectTransform(), PartsOf(canvas->gameObject()), whole,
          {Vec2(scale), Vec2(0), 1, true, true, 0}, *canvas);
  }
}

void UiLayout::Visit(RectTransform& rt, const UiParts& parts, const Rect& rect,
                     const Inherited& parent, Canvas& canvas) {
  GameObject& go = rt.gameObject();
  Inherited here = parent;
  if (&rt != &canvas.rectTransform()) {
    // Scaling about the pivot keeps the pivot in place and carries the children along.
    const Vec2 pivotPoint = rect.min + rect.size() * rt.pivot;
    const Vec2 s(go.transform().localScale());
    // A point p lands on the screen at offset + scale * p. With parent scale 2, offset 0, pivot
    // 100 and local scale 0.5, the offset becomes 100 and the scale 1, so the pivot stays at 200.
    here.offset = parent.offset + parent.scale * (pivotPoint - s * pivotPoint);
    here.scale = parent.scale * s;
  }
  if (CanvasGroup* group = parts.group; group && group->enabled()) {
    // Nested alphas multiply, 0.5 inside 0.5 giving 0.25, while the two flags can only be turned
    // off further down.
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
  // Equals the element's position in the list, so it must be read before the push_back below.
  rt.drawIndex_ = static_cast<int>(elements_.size());
  rt.depth_ = here.depth;
  rt.pass_ = pass_;
  rt.canvas_ = &canvas;

  // Text and image are filled in only when they are the object's first graphic.
  UiElement element{&rt, parts.graphic, parts.selectable,
                    parts.graphic == parts.text ? parts.text : nullptr,
                    parts.graphic == parts.image ? parts.image : nullptr};
  // Runs for a label even when another graphic is listed for the object.
  if (parts.text) parts.text->Refresh(rect.size());
  elements_.push_back(element);

  ++here.depth;
  for (Transform* child : go.transform().children()) {
    GameObject& c = child->gameObject();
    if (!c.activeSelf()) continue;
    const UiParts childParts = PartsOf(c);
    // A child without a RectTransform ends its branch: nothing below it is laid out.
    if (RectTransform* childRect = childParts.rect)
      Visit(*childRect, childParts, childRect->Compute(rect), here, canvas);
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

// Climbing lets a hit on a button's label reach the button. The canvas object's own components are
// still checked before the walk stops.
Component* UiLayout::PointerTargetOf(GameObject& go) {
  for (Transform* t = &go.transform(); t; t = t->parent()) {
    for (const auto& c : t->gameObject().components())
      if (c->enabled() && dynamic_cast<PointerTarget*>(c.get())) return c.get();
    if (t->gameObject().GetComponent<Canvas>()) break;
  }
  return nullptr;
}

}  // namespace sf
