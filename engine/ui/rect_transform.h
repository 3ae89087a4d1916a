#pragma once
#include <cstdint>

#include "engine/scene/component.h"
#include "engine/ui/ui_rect.h"

namespace sf {

class Canvas;

// An interface rectangle placed inside its parent's: anchors are fractions of the parent
// rectangle, the pivot a fraction of this one; the anchored position moves the pivot away
// from its anchor point and sizeDelta is the size beyond the anchors' span. Units are
// canvas units (reference pixels). The object's local scale (x, y) scales it and its
// children about the pivot.
class RectTransform : public Component {
 public:
  Vec2 anchorMin{0.5f};
  Vec2 anchorMax{0.5f};
  Vec2 pivot{0.5f};
  Vec2 anchoredPosition{0};
  Vec2 sizeDelta{100};

  void SetAnchors(Vec2 min, Vec2 max) { anchorMin = min, anchorMax = max; }
  // Fills the parent with the given insets (left-bottom, right-top).
  void Stretch(Vec2 insetMin = Vec2(0), Vec2 insetMax = Vec2(0));
  // Corner offsets from the anchors' corners.
  Vec2 offsetMin() const { return anchoredPosition - sizeDelta * pivot; }
  Vec2 offsetMax() const { return anchoredPosition + sizeDelta * (Vec2(1) - pivot); }
  void SetOffsetMin(Vec2 offset);
  void SetOffsetMax(Vec2 offset);
  // This rectangle inside a parent rectangle given in the same units.
  Rect Compute(const Rect& parent) const;

  // --- Results of the last interface layout ---
  // Laid out in the last pass: active and under a canvas.
  bool laidOut() const;
  // In the layout space of the canvas (before any scale of this object or its parents).
  const Rect& rect() const { return rect_; }
  Rect screenRect() const {
    const Vec2 a = ToScreen(rect_.min), b = ToScreen(rect_.max);
    return {glm::min(a, b), glm::max(a, b)};
  }
  Vec2 ToScreen(Vec2 layoutPoint) const { return toScreenOffset_ + toScreenScale_ * layoutPoint; }
  // Screen pixels per layout unit, the canvas scale times every scale above and on this object.
  Vec2 pixelScale() const { return toScreenScale_; }
  // Opacity of the fader groups above and on this object, multiplied.
  float groupAlpha() const { return groupAlpha_; }
  bool groupInteractable() const { return groupInteractable_; }
  bool groupBlocksRaycasts() const { return groupBlocksRaycasts_; }
  int drawIndex() const { return drawIndex_; }
  int depth() const { return depth_; }
  Canvas* canvas() const { return canvas_; }

 private:
  friend class UiLayout;
  Rect rect_;
  Vec2 toScreenScale_{1};
  Vec2 toScreenOffset_{0};
  float groupAlpha_ = 1;
  bool groupInteractable_ = true;
  bool groupBlocksRaycasts_ = true;
  int drawIndex_ = -1;
  int depth_ = 0;
  uint64_t pass_ = 0;
  Canvas* canvas_ = nullptr;
};

// The object's rectangle, added when it has none yet.
RectTransform& EnsureRectTransform(GameObject& go);

}  // namespace sf
