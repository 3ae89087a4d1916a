#pragma once
#include <cstdint>

#include "engine/core/object.h"
#include "engine/scene/component.h"
#include "game/save/upgrade_stats.h"

namespace sf {

class Button;
class GameObject;
class Text;

// An upgrade bar's buy button with its three looks: the price in coins, the advert, the top.
class BaseUpgradeButton : public Component {
 public:
  WeakRef<Button> button;
  WeakRef<Text> priseText;
  WeakRef<GameObject> standardState, adsState, maxState;

  Button* GetButton() const { return button.Get(); }
  ButtonState GetButtonState() const { return buttonState; }
  void SetPriseText(int32_t prise);
  // Shows only the look of `state`.
  void ChangeState(ButtonState state);

 private:
  ButtonState buttonState = ButtonState::Standard;
};

}  // namespace sf
