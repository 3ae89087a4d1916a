#include "game/ui/base_bar.h"

#include <fmt/format.h>

#include "engine/camera/camera.h"
#include "engine/camera/cameras.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"

namespace sf {

void BaseBar::Awake() { slider = GetComponent<Slider>(); }

void BaseBar::SetMaxValue(int maxValue, int currentValue) {
  if (Slider* s = slider.Get()) s->maxValue = static_cast<float>(maxValue);
  BaseBar::SetCurrentValue(currentValue);
}

void BaseBar::SetCurrentValue(int currentValue) {
  if (Slider* s = slider.Get()) s->SetValueWithoutNotify(static_cast<float>(currentValue));
  if (Text* t = healthText.Get()) t->text = fmt::format("{}", currentValue);
}

void HealthBar::Awake() {
  BaseBar::Awake();
  instance_ = this;
}

void HealthBar::LateUpdate() {
  GameObject* point = followPoint.Get();
  Camera* cam = world().Get<Cameras>().Main();
  auto* rect = GetComponent<RectTransform>();
  Canvas* canvas = GetComponentInParent<Canvas>();
  if (!point || !cam || !rect || !canvas) return;
  const Vec3 p = cam->WorldToScreenPoint(point->transform().position());
  const float scale = canvas->ScaleFactor(world().Get<Cameras>().screenSize());
  if (p.z <= 0 || scale <= 0) return;
  rect->anchorMin = rect->anchorMax = Vec2(0);
  rect->anchoredPosition = Vec2(p.x, p.y) / scale;
}

}  // namespace sf
