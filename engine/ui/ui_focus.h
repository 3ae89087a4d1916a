#pragma once
#include <vector>

#include "engine/core/math.h"
#include "engine/core/object.h"

namespace sf {

class RectTransform;
class Selectable;
class UiLayout;

// Keyboard and gamepad focus: one control of the top window is focused at a time. The top
// window is the outermost fader group (or canvas) that is drawn last among those holding an
// interactable, visible control.
class UiFocus {
 public:
  explicit UiFocus(UiLayout& layout) : layout_(layout) {}

  // The focused control while it is still one of the candidates, else null.
  Selectable* focused();
  // The candidates in draw order.
  std::vector<Selectable*> Candidates();
  // Moves to the nearest candidate in a direction (+y up); the first one when none is focused.
  void Move(Vec2 direction);
  // The next (or previous) candidate in draw order, wrapping around.
  void Next(bool backwards = false);
  void Set(Selectable* s);
  void Clear() { Set(nullptr); }

 private:
  static RectTransform* WindowOf(RectTransform& rt);
  // The focused control, or the first candidate when focus was lost; false when there is none.
  bool Ensure(const std::vector<Selectable*>& candidates);

  UiLayout& layout_;
  WeakRef<Selectable> focused_;
};

}  // namespace sf
