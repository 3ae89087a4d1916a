/*
 * Hooks a click on the sibling button to closing the alert and then asking for the advert.
 */
#include "game/ui/watch_button.h"

#include "engine/inject/member_table.h"
#include "engine/ui/button.h"
#include "game/ads/interstitial_handler.h"
#include "game/ui/window_manager.h"

namespace sf {

void Watch_Button::Members(MemberTable& t) {
  t.Inject("windowManager", &Watch_Button::windowManager);
}

void Watch_Button::Awake() {
  button = GetComponent<Button>();
  if (button) button->onClick.Subscribe(*this, [this] { ShowInterAd(); });
}

void Watch_Button::ShowInterAd() {
  // Closed first and separately, so the alert goes away even when no handler exists.
  if (windowManager) windowManager->CloseWindow(WindowType::AdsAlert);
  if (InterstitialHandler* handler = InterstitialHandler::Instance()) handler->ShowAd();
}

}  // namespace sf
