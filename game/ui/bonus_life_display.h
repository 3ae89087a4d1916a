#pragma once
#include "engine/core/object.h"
#include "engine/routine/task.h"
#include "engine/scene/component.h"
#include "game/core/bonus_life_event.h"

namespace sf {

class Button;
class CanvasGroup;
class PopUpManager;
class WindowManager;

// The offer of one more life for a rewarded advert. The way out, declining, appears only
// CLOSE_DELAY_SECONDS after the offer opens. A paid life raises GetLifeBonus.
class BonusLifeDisplay : public Component, public BonusLifeEvent {
 public:
  static constexpr double CLOSE_DELAY_SECONDS = 2;

  WeakRef<CanvasGroup> window;
  WeakRef<Button> adButton, closeButton;
  WindowManager* windowManager = nullptr;
  PopUpManager* PopUpManager_ = nullptr;

  // Opacity alpha (0 or 1); input and ray blocking as flag.
  void ShowPanel(float alpha, bool flag);
  void ShowBonusLifeAd();
  void GetBonusLife(bool success);
  void ClosePanel();

  void Awake() override;
  void Members(MemberTable& t) override;

 private:
  Routine ShowCloseButtonLater();
  void ShowCloseButton(bool shown);
  RecordId closeDelay_ = 0;
};

}  // namespace sf
