/*
 * Leads both buttons into Answer, which opens the window for the run's outcome, stores that the
 * rating is done and reports a score: 0 for leaving, 5 for going to the store.
 */
#include "game/ui/rate_us_panel.h"

#include "engine/inject/member_table.h"
#include "engine/services/web_browser.h"
#include "engine/ui/button.h"
#include "game/ads/analytics.h"
#include "game/level/game_state_handler.h"
#include "game/save/user.h"
#include "game/ui/window_manager.h"

namespace sf {

void RateUsPanel::Members(MemberTable& t) {
  t.Inject("windowManager", &RateUsPanel::windowManager);
}

void RateUsPanel::Awake() {
  if (Button* b = exitButton.Get()) b->onClick.Subscribe(*this, [this] { Exit(); });
  if (Button* b = excellentButton.Get()) b->onClick.Subscribe(*this, [this] { RateUs(); });
}

void RateUsPanel::Exit() { Answer(0); }

void RateUsPanel::RateUs() {
  world().Get<WebBrowser>().OpenUrl(STORE_PAGE);
  Answer(5);
}

void RateUsPanel::Answer(int result) {
  const GameStateHandler* state = GameStateHandler::Instance();
  // Anything but a win, a missing state handler included, leads to the lose window.
  const bool won = state && state->GetGameState() == GameState::Win;
  if (windowManager) windowManager->OpenWindow(won ? WindowType::Win : WindowType::Lose, true);
  User::SaveRateUsKey();
  Analytics::RateUs(result);
}

}  // namespace sf
