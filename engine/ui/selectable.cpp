/*
 * Tracks whether a control is held and picks its graphic's tint from that; the disabled colour
 * wins over the pressed one.
 */
#include "engine/ui/selectable.h"

#include "engine/scene/game_object.h"

namespace sf {

void Selectable::Awake() {
  rectTransform();
  // A target assigned before Awake is kept.
  if (!targetGraphic) targetGraphic = GetComponent<Graphic>();
}

RectTransform& Selectable::rectTransform() {
  if (!rect_) rect_ = &EnsureRectTransform(gameObject());
  return *rect_;
}

bool Selectable::IsInteractable() { return interactable && rectTransform().groupInteractable(); }

void Selectable::ApplyTint() {
  Graphic* g = targetGraphic.Get();
  if (!g) return;
  const bool enabledNow = IsInteractable();
  g->SetStateTint(!enabledNow ? disabledColor : (pressed_ ? pressedColor : normalColor));
}

// A press that starts while input is off does not count, even if the control becomes interactable
// before the release.
void Selectable::OnPointerDown(const PointerData&) { pressed_ = IsInteractable(); }
void Selectable::OnPointerUp(const PointerData&) { pressed_ = false; }

}  // namespace sf
