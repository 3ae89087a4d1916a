/*
 * Converts between corner offsets, anchors and the final rectangle of an interface element.
 */
#include "engine/ui/rect_transform.h"

#include "engine/scene/game_object.h"
#include "engine/ui/ui_layout.h"

namespace sf {

void RectTransform::Stretch(Vec2 insetMin, Vec2 insetMax) {
  SetAnchors(Vec2(0), Vec2(1));
  SetOffsetMin(insetMin);
  // The inset counts inwards, which is the negative direction at the right-top corner.
  SetOffsetMax(-insetMax);
}

void RectTransform::SetOffsetMin(Vec2 offset) {
  const Vec2 change = offset - offsetMin();
  // Size and position change together so that the opposite corner stays put: with pivot 0.5 and a
  // change of 10, the size drops by 10 and the position rises by 5.
  sizeDelta -= change;
  anchoredPosition += change * (Vec2(1) - pivot);
}

void RectTransform::SetOffsetMax(Vec2 offset) {
  const Vec2 change = offset - offsetMax();
  sizeDelta += change;
  anchoredPosition += change * pivot;
}

Rect RectTransform::Compute(const Rect& parent) const {
  const Vec2 parentSize = parent.size();
  const Vec2 cornerMin = parent.min + anchorMin * parentSize;
  const Vec2 cornerMax = parent.min + anchorMax * parentSize;
  const Vec2 size = cornerMax - cornerMin + sizeDelta;
  // Anchors at 0.5 in a 1000 wide parent, position 20 and size 100 put the pivot at 520 and the
  // rectangle from 470 to 570.
  const Vec2 pivotPoint = cornerMin + (cornerMax - cornerMin) * pivot + anchoredPosition;
  const Vec2 min = pivotPoint - size * pivot;
  return {min, min + size};
}

bool RectTransform::laidOut() const {
  return pass_ != 0 && pass_ == UiLayout::CurrentPass(world());
}

RectTransform& EnsureRectTransform(GameObject& go) {
  if (auto* rt = go.GetComponent<RectTransform>()) return *rt;
  return go.AddComponent<RectTransform>();
}

}  // namespace sf
