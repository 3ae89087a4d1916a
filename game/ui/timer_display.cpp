/*
 * Keeps the countdown's box hidden until the first OnTimeShown event, then turns each number of
 * seconds it receives into text.
 */
#include "game/ui/timer_display.h"

#include <fmt/format.h>

#include <cmath>

#include "engine/scene/game_object.h"
#include "engine/ui/text.h"
#include "game/level/timer.h"

namespace sf {

void TimerDisplay::Awake() {
  Singleton::Awake();
  if (GameObject* box = panel.Get()) box->SetActive(false);
  Timer::OnTimeShown().Subscribe(*this, [this](int seconds) {
    if (GameObject* box = panel.Get()) box->SetActive(true);
    SetTime(static_cast<float>(seconds));
  });
}

void TimerDisplay::SetTime(float time) {
  // Rounds down, so 59.9 reads 0:59. For 3725 s, 62 % 60 gives 2 minutes and 5 seconds, shown as
  // 2:5.
  const long long seconds = static_cast<long long>(std::floor(time));
  if (Text* t = timerText.Get()) t->text = fmt::format("{0}:{1}", seconds / 60 % 60, seconds % 60);
}

}  // namespace sf
