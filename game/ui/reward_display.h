#pragma once
#include "engine/core/event.h"
#include "engine/scene/world.h"

namespace sf {

class Button;
class CanvasGroup;
class GameStateHandler;
class InterstitialHandler;
class Text;

// The coin reward after the ads alert's interstitial: 10, 20, 30... coins per scene load.
class RewardDisplay : public Singleton<RewardDisplay> {
 public:
  WeakRef<CanvasGroup> canvasGroup;
  WeakRef<Button> getButton;
  WeakRef<Text> text;
  Event<int> GetReward;  // the amount taken

  int RewardCount() const { return rewardCount; }
  int RewardNumber() const { return rewardNumber; }
  void OnAdClosed();
  void SendAction();

  void Awake() override;
  void Start() override;
  void OnDisable() override;

 private:
  void Show(bool shown);

  WeakRef<InterstitialHandler> interstitialHandler;
  WeakRef<GameStateHandler> stateHandler;
  SubscriptionId closedSubscription_ = 0;
  int rewardCount = 0;
  int rewardNumber = 1;
};

}  // namespace sf
