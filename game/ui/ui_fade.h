#pragma once
#include <memory>
#include <vector>

#include "engine/core/object.h"
#include "engine/scene/component.h"
#include "engine/tween/ease.h"

namespace sf {

class CanvasGroup;
class GameObject;
class Tween;

enum class UIFadeType : int32_t { Default = 0, Vignette = 1 };

// A screen fade: one of its looks, faded in or out by a tween of its group's opacity.
class UIFade : public Component {
 public:
  WeakRef<CanvasGroup> _fadingGroup;
  std::vector<WeakRef<GameObject>> _fades;  // exactly the one at Type is active
  float _fadeDuation = 0.5f;
  Ease _fadeEase = Ease::Linear;

  UIFadeType Type() const { return _type; }
  // A different value activates its look and deactivates the others.
  void SetType(UIFadeType type);
  // From transparent to opaque over `duration`; `value` has no effect.
  void FadeIn(UIFadeType type, float duration, float value);
  // From opaque to 1 - `value` over `duration`.
  void FadeOut(UIFadeType type, float duration, float value);
  void SetFade(float value);

 private:
  void Fade(UIFadeType type, float duration, float from, float to);
  UIFadeType _type = UIFadeType::Default;
  std::shared_ptr<Tween> tween_;
};

}  // namespace sf
