/*
 * Gives offer windows their shared flow of showing, pausing and closing. ShowPopUp shows the
 * window and pauses the game. The get button then calls the virtual TryGetReward, and an advert's
 * result reaches OnAdFinished, which resumes play; the dismiss button instead hands over to the
 * ads alert.
 */
#include "game/ui/pop_up_display.h"

#include "engine/inject/member_table.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "game/ads/ad_manager.h"
#include "game/ads/interstitial_handler.h"
#include "game/core/pause_manager.h"
#include "game/ui/pop_up_manager.h"
#include "game/ui/window_manager.h"

namespace sf {
namespace {
void SetPause(bool paused) {
  if (PauseManager* pause = PauseManager::Instance()) pause->SetPause(paused);
}
}  // namespace

void PopUpDisplay::Members(MemberTable& t) {
  t.Inject("windowManager", &PopUpDisplay::windowManager);
  t.Inject("PopUpManager", &PopUpDisplay::PopUpManager_);
  t.Inject("interstitialHandler", &PopUpDisplay::interstitialHandler);
}

void PopUpDisplay::Awake() {
  if (Button* b = dissmissButton.Get()) b->onClick.Subscribe(*this, [this] { Dismiss(); });
  if (Button* b = getButton.Get()) b->onClick.Subscribe(*this, [this] { TryGetReward(); });
  canvasGroup = GetComponent<CanvasGroup>();
}

void PopUpDisplay::Start() {
  ADManager_ = ADManager::Instance();
  // Relies on Awake having looked up the canvas group.
  SetShown(false);
}

void PopUpDisplay::ShowPopUp() {
  SetShown(true);
  SetPause(true);
}

void PopUpDisplay::OnAdFinished(bool bSuccess) {
  SetPause(false);
  SetShown(false);
  // A failed advert closes the window and ends the pause too, but does not re-arm the cooldown
  // from here.
  if (bSuccess && PopUpManager_) PopUpManager_->CanCountCooldown();
}

void PopUpDisplay::Dismiss() {
  if (windowManager) windowManager->OpenWindow(WindowType::AdsAlert, false);
  // Unlike after an advert, the game stays paused here, because the alert takes this window's
  // place.
  SetPause(true);
  SetShown(false);
}

void PopUpDisplay::SetShown(bool shown) {
  if (CanvasGroup* group = canvasGroup.Get()) group->SetShown(shown);
}

std::function<void(bool)> PopUpDisplay::AdFinishedHandler() {
  return [self = WeakRef<PopUpDisplay>(this)](bool success) {
    if (PopUpDisplay* display = self.Get()) display->OnAdFinished(success);
  };
}

}  // namespace sf
