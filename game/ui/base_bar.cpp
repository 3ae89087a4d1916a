/*
 * Shows a number as a slider position and as text, and ties one such bar to the player's health.
 * HealthBar shows the current health component in Start and listens for its replacement. Show
 * moves the subscriptions from the old component to the new one; from then on health events drive
 * the numbers, while LateUpdate places the bar.
 */
#include "game/ui/base_bar.h"

#include <fmt/format.h>

#include "engine/inject/member_table.h"
#include "engine/ui/rect_transform.h"
#include "game/player/player_controller.h"
#include "game/player/player_live.h"
#include "game/ui/screen_follow.h"

namespace sf {

void BaseBar::Awake() { slider = GetComponent<Slider>(); }

void BaseBar::SetMaxValue(int maxValue, int currentValue) {
  if (Slider* s = slider.Get()) s->maxValue = static_cast<float>(maxValue);
  // The maximum goes first, so the slider has its new range when the value arrives. The qualified
  // call bypasses any override of SetCurrentValue.
  BaseBar::SetCurrentValue(currentValue);
}

void BaseBar::SetCurrentValue(int currentValue) {
  if (Slider* s = slider.Get()) s->SetValueWithoutNotify(static_cast<float>(currentValue));
  if (Text* t = healthText.Get()) t->text = fmt::format("{}", currentValue);
}

void HealthBar::Awake() {
  BaseBar::Awake();
  instance() = this;
}

void HealthBar::Members(MemberTable& t) { t.Inject("player", &HealthBar::player); }

void HealthBar::Start() {
  if (!player) return;
  if (PlayerLive* live = player->GetPlayerLive()) Show(*live);
  player->OnPlayerLiveChanged.Subscribe(*this, [this] {
    if (PlayerLive* live = player->GetPlayerLive()) Show(*live);
  });
}

void HealthBar::Show(PlayerLive& live) {
  // Without this, a replaced component that still lives would go on writing its health into the
  // bar.
  if (PlayerLive* old = shown.Get()) {
    old->OnHealthChangedEvent().UnsubscribeAll(*this);
    old->OnFullHealthChanged.UnsubscribeAll(*this);
    old->OnHitPositionChanged.UnsubscribeAll(*this);
  }
  shown = &live;
  if (GameObject* point = live.HealthBarPoint()) Follow(*point);
  SetMaxValue(live.FullHealth(), live.Health());
  live.OnHealthChangedEvent().Subscribe(*this, [this](int health) { SetCurrentValue(health); });
  // Capturing live by reference holds because the event belongs to live, which therefore exists
  // whenever the handler runs.
  live.OnFullHealthChanged.Subscribe(*this,
                                     [this, &live](int full) { SetMaxValue(full, live.Health()); });
  live.OnHitPositionChanged.Subscribe(*this, [this, &live] {
    if (GameObject* point = live.HealthBarPoint()) Follow(*point);
  });
}

void HealthBar::LateUpdate() {
  auto* rect = GetComponent<RectTransform>();
  if (GameObject* point = followPoint.Get(); point && rect)
    PlaceOverWorldPoint(*rect, point->transform().position());
}

}  // namespace sf
