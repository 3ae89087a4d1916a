/*
 * Offers coins when an interstitial closes and pays them out on the button. OnAdClosed fixes the
 * amount and shows the panel. SendAction hides it, raises GetReward with that amount and lifts the
 * pause.
 */
#include "game/ui/reward_display.h"

#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/text.h"
#include "game/ads/interstitial_handler.h"
#include "game/core/pause_manager.h"
#include "game/economy/reward_spawner.h"
#include "game/level/game_state_handler.h"

namespace sf {

void RewardDisplay::Awake() {
  Singleton::Awake();
  if (Button* b = getButton.Get()) b->onClick.Subscribe(*this, [this] { SendAction(); });
}

void RewardDisplay::Start() {
  interstitialHandler = InterstitialHandler::Instance();
  stateHandler = GameStateHandler::Instance();
  if (InterstitialHandler* handler = interstitialHandler.Get())
    closedSubscription_ = handler->AdClosed.Subscribe(*this, [this] { OnAdClosed(); });
  // The coins taken spill as pickups at the player.
  for (RewardSpawner* spawner : world().FindObjectsOfType<RewardSpawner>())
    GetReward.Subscribe(*spawner, [spawner](int count) { spawner->Spill(count); });
}

void RewardDisplay::OnDisable() {
  if (InterstitialHandler* handler = interstitialHandler.Get())
    handler->AdClosed.Unsubscribe(closedSubscription_);
  closedSubscription_ = 0;
}

void RewardDisplay::OnAdClosed() {
  // The number goes up only in SendAction, so a second advert closing before the coins are taken
  // sets the same amount again instead of adding to it.
  rewardCount = rewardNumber * 10;
  if (Text* label = text.Get()) label->text = std::to_string(rewardCount);
  Show(true);
}

void RewardDisplay::SendAction() {
  Show(false);
  if (Text* label = text.Get()) label->text = std::to_string(rewardCount);
  if (InterstitialHandler* handler = interstitialHandler.Get()) handler->CanCountCooldown();
  GetReward.Raise(rewardCount);
  // Raised after the payout, which must match the amount on the label; the next advert then gives
  // 10 more.
  ++rewardNumber;
  if (PauseManager* pause = PauseManager::Instance()) pause->SetPause(false);
}

void RewardDisplay::Show(bool shown) {
  if (CanvasGroup* group = canvasGroup.Get()) group->SetShown(shown);
}

}  // namespace sf
