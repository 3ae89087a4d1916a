/*
 * Shows and hides a panel through its content's active state, which is also what IsShowing reads,
 * so no separate flag can drift from it. Delayed calls wait in a task and then take the same path
 * as immediate ones.
 */
#include "game/ui/ui_panel.h"

#include "engine/inject/member_table.h"
#include "engine/scene/world.h"
#include "game/ui/custom_animation.h"

namespace sf {

void UIPanel::Members(MemberTable& t) {
  // The casts pick the overloads without parameters.
  t.Handler("Show", static_cast<void (UIPanel::*)()>(&UIPanel::Show));
  t.Handler("Hide", static_cast<void (UIPanel::*)()>(&UIPanel::Hide));
}

bool UIPanel::IsShowing() const {
  const GameObject* content = _content.Get();
  return content && content->activeInHierarchy();
}

bool UIPanel::TryShow(bool animation) {
  if (IsShowing()) return false;
  Show(animation);
  return true;
}

bool UIPanel::TryHide(bool animation) {
  // During a hide animation the content is still active, so a second TryHide passes this test.
  if (!IsShowing()) return false;
  Hide(animation);
  return true;
}

void UIPanel::Show(bool animation) {
  if (GameObject* content = _content.Get()) content->SetActive(true);
  // The content is activated before its animation plays.
  if (CustomAnimation* a = _showAnimation.Get(); animation && a) a->PlayAnimation(nullptr);
}

void UIPanel::Show() {
  if (GameObject* content = _content.Get()) content->SetActive(true);
  if (CustomAnimation* a = _showAnimation.Get()) a->PlayAnimation(nullptr);
}

void UIPanel::Hide(bool animation) {
  CustomAnimation* a = _hideAnimation.Get();
  if (!animation || !a) {
    if (GameObject* content = _content.Get()) content->SetActive(false);
    return;
  }
  // Deactivation is left to the animation's callback. It captures a weak reference, so content
  // destroyed in the meantime is skipped.
  WeakRef<GameObject> content = _content;
  a->PlayAnimation([content] {
    if (GameObject* go = content.Get()) go->SetActive(false);
  });
}

void UIPanel::Hide() { Hide(true); }

void UIPanel::Show(float delay, bool animation) {
  // Seconds become whole milliseconds: 0.25 waits 250.
  StartTask(After(static_cast<int>(delay * 1000.0f), true, animation));
}

void UIPanel::Hide(float delay, bool animation) {
  StartTask(After(static_cast<int>(delay * 1000.0f), false, animation));
}

Task<void> UIPanel::After(int milliseconds, bool show, bool animation) {
  co_await Delay(milliseconds);
  if (show)
    Show(animation);
  else
    Hide(animation);
}

}  // namespace sf
