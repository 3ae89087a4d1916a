#pragma once
#include <cstdint>
#include <vector>

#include "engine/scene/world.h"
#include "engine/ui/ui_rect.h"

namespace sf {

class Canvas;
class Component;
class Graphic;
class Image;
class RectTransform;
class Selectable;
class Text;
struct UiParts;

// One laid-out interface rectangle, in draw order.
struct UiElement {
  RectTransform* rect = nullptr;
  Graphic* graphic = nullptr;
  Selectable* selectable = nullptr;
  Text* text = nullptr;    // the graphic, when it is a text label
  Image* image = nullptr;  // the graphic, when it is an image
};

// Places every rectangle under the active canvases on the screen, in draw order: canvases
// by sorting order, each tree depth first, children above their parent and later siblings
// above earlier ones. Inactive objects and what hangs below them are left out.
class UiLayout : public Subsystem {
 public:
  explicit UiLayout(World& world) : world_(world) {}
  static uint64_t CurrentPass(World& world);

  void Run();
  // The elements of the last Run; they are only valid until objects change, so run first.
  const std::vector<UiElement>& elements() const { return elements_; }
  std::vector<Canvas*> RootCanvases() const;

  // The topmost raycast target graphic under a screen point, where the fader groups let
  // input through; null when there is none.
  const UiElement* Raycast(Vec2 screenPoint) const;
  // The enabled pointer target at or above an object (up to its canvas), or null.
  static Component* PointerTargetOf(GameObject& go);

 private:
  struct Inherited {
    Vec2 scale;
    Vec2 offset;
    float alpha;
    bool interactable;
    bool blocksRaycasts;
    int depth;
  };
  // parts: those of rt's object.
  void Visit(RectTransform& rt, const UiParts& parts, const Rect& rect, const Inherited& parent,
             Canvas& canvas);

  World& world_;
  std::vector<UiElement> elements_;
  uint64_t pass_ = 0;
};

}  // namespace sf
