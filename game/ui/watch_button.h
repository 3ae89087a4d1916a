#pragma once
#include "engine/core/object.h"
#include "engine/scene/component.h"

namespace sf {

class Button;
class CanvasGroup;
class WindowManager;

// The ads alert's button: hides the alert and plays the interstitial.
class Watch_Button : public Component {
 public:
  WindowManager* windowManager = nullptr;
  WeakRef<CanvasGroup> adsAlert;

  void ShowInterAd();
  void Awake() override;
  void Members(MemberTable& t) override;

 private:
  Button* button = nullptr;
};

}  // namespace sf
