/*
 * Runs the window that trades an advert for another life. Opening the BonusLife window calls
 * ShowPanel, which hides the close button and starts the routine that brings it back. The ad
 * button leads through the advert's result to GetBonusLife, while the close button leads to
 * ClosePanel, which hides the window and sets the state to Lose.
 */
#include "game/ui/bonus_life_display.h"

#include "engine/core/log.h"
#include "engine/inject/member_table.h"
#include "engine/scene/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "game/ads/ad_manager.h"
#include "game/core/pause_manager.h"
#include "game/level/game_state_handler.h"
#include "game/ui/pop_up_manager.h"
#include "game/ui/window_manager.h"

namespace sf {

void BonusLifeDisplay::Members(MemberTable& t) {
  t.Inject("windowManager", &BonusLifeDisplay::windowManager);
  t.Inject("PopUpManager", &BonusLifeDisplay::PopUpManager_);
}

void BonusLifeDisplay::Awake() {
  if (Button* b = adButton.Get()) b->onClick.Subscribe(*this, [this] { ShowBonusLifeAd(); });
  if (Button* b = closeButton.Get()) b->onClick.Subscribe(*this, [this] { ClosePanel(); });
  ShowCloseButton(false);
  if (windowManager)
    windowManager->OnOpened(WindowType::BonusLife).Subscribe(*this, [this] { ShowPanel(1, true); });
}

void BonusLifeDisplay::ShowPanel(float alpha, bool flag) {
  CanvasGroup* group = window.Get();
  if (!group) return;
  group->alpha = alpha;
  group->interactable = flag;
  group->blocksRaycasts = flag;
  // Hiding stops here, so that it starts no timer; ClosePanel handles the close button itself.
  if (alpha < 1) return;
  ShowCloseButton(false);  // each showing waits its delay again
  // A timer left from an earlier showing would reveal the button early: reopened 1.5 seconds into
  // the old delay, it would wait only 0.5.
  StopRoutine(closeDelay_);
  closeDelay_ = StartRoutine(ShowCloseButtonLater());
}

Routine BonusLifeDisplay::ShowCloseButtonLater() {
  co_await Seconds(CLOSE_DELAY_SECONDS);
  ShowCloseButton(true);
}

void BonusLifeDisplay::ShowCloseButton(bool shown) {
  if (Button* b = closeButton.Get()) b->gameObject().SetActive(shown);
}

void BonusLifeDisplay::ShowBonusLifeAd() {
  if (ADManager* ads = ADManager::Instance())
    ads->ShowReward(
        [self = WeakRef<BonusLifeDisplay>(this)](bool success) {
          // The advert may end after this display is gone; its result is then dropped.
          if (BonusLifeDisplay* display = self.Get()) display->GetBonusLife(success);
        },
        ADManager::BONUS_LIFE);
}

void BonusLifeDisplay::GetBonusLife(bool success) {
  if (!success) return;  // the offer stays: try again or decline
  Log::Info("Get Bonus Life");
  // The event, the cooldown restart and the end of the pause come before the win test, so they
  // happen even in a run already won; only the state and window changes are held back.
  GetLifeBonus().Raise();
  if (PopUpManager_) PopUpManager_->RestartCooldown();
  if (PauseManager* pause = PauseManager::Instance()) pause->SetPause(false);
  GameStateHandler* state = GameStateHandler::Instance();
  // The army may have won the run while the advert played: its win window stays.
  if (state && state->GetGameState() == GameState::Win) return;
  if (state) state->ChangeState(GameState::Game);
  if (windowManager) windowManager->OpenWindow(WindowType::Game, true);
}

void BonusLifeDisplay::ClosePanel() {
  ShowPanel(0, false);
  // Otherwise the pending routine would switch the close button on again after the panel has
  // closed.
  StopRoutine(closeDelay_);
  ShowCloseButton(false);
  if (GameStateHandler* state = GameStateHandler::Instance()) state->ChangeState(GameState::Lose);
}

}  // namespace sf
