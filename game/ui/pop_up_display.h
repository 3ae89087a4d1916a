#pragma once
#include <functional>

#include "engine/core/object.h"
#include "engine/scene/component.h"

namespace sf {

class ADManager;
class Button;
class CanvasGroup;
class InterstitialHandler;
class PopUpManager;
class WindowManager;

// The base of the offer windows: showing one pauses the game; accepting asks the derived
// window for its advert, declining opens the ads alert over the current window.
class PopUpDisplay : public Component {
 public:
  WeakRef<Button> dissmissButton;
  WeakRef<Button> getButton;
  WindowManager* windowManager = nullptr;
  PopUpManager* PopUpManager_ = nullptr;
  InterstitialHandler* interstitialHandler = nullptr;

  void Awake() override;
  void Start() override;
  void Members(MemberTable& t) override;

  virtual void TryGetReward() {}
  // Derived windows run this first, then grant their reward on success.
  virtual void OnAdFinished(bool bSuccess);
  virtual void ShowPopUp();
  void Dismiss();
  // Shown and taking input, or hidden; nothing without a canvas group.
  void SetShown(bool shown);

 protected:
  // OnAdFinished as an advert's result handler, safe if the window is gone by then.
  std::function<void(bool)> AdFinishedHandler();

  WeakRef<ADManager> ADManager_;

 private:
  WeakRef<CanvasGroup> canvasGroup;
};

}  // namespace sf
