/*
 * Fades a canvas group by tweening its alpha, after activating the look for the requested type.
 * Both directions share one routine, which keeps its tween so that the next fade can replace it.
 */
#include "game/ui/ui_fade.h"

#include "engine/scene/game_object.h"
#include "engine/scene/world.h"
#include "engine/tween/tweens.h"
#include "engine/ui/canvas_group.h"

namespace sf {

void UIFade::SetType(UIFadeType type) {
  // An unchanged type touches no look, so the scene must start with the Default look active.
  if (type == _type) return;
  _type = type;
  for (size_t i = 0; i < _fades.size(); ++i)
    if (GameObject* look = _fades[i].Get())
      look->SetActive(static_cast<int32_t>(i) == static_cast<int32_t>(type));
}

void UIFade::FadeIn(UIFadeType type, float duration, float /*value*/) {
  Fade(type, duration, 0, 1);
}

void UIFade::FadeOut(UIFadeType type, float duration, float value) {
  // A value of 0.3 ends at alpha 0.7.
  Fade(type, duration, 1, 1 - value);
}

void UIFade::SetFade(float value) {
  if (CanvasGroup* group = _fadingGroup.Get()) group->alpha = value;
}

void UIFade::Fade(UIFadeType type, float duration, float from, float to) {
  _fadeDuation = duration;
  SetType(type);
  CanvasGroup* group = _fadingGroup.Get();
  if (!group) return;
  // Otherwise the old tween would go on writing the same alpha.
  if (tween_) tween_->Kill();
  group->alpha = from;
  auto tween = world().Get<Tweens>().Fade(*group, to, _fadeDuation);
  tween->SetEase(_fadeEase);
  tween_ = tween;
}

}  // namespace sf
