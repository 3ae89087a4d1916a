/*
 * Finds or adds the graphic's rectangle on first use and combines its colour with tint and group
 * opacity.
 */
#include "engine/ui/graphic.h"

#include "engine/scene/game_object.h"

namespace sf {

RectTransform& Graphic::rectTransform() {
  if (!rect_) rect_ = &EnsureRectTransform(gameObject());
  return *rect_;
}

Vec4 Graphic::DrawColor() {
  Vec4 c = color * stateTint_;
  c.a *= rectTransform().groupAlpha();
  return c;
}

}  // namespace sf
