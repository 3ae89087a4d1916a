/*
 * Writes the price and keeps the three look objects in step with the button's state.
 */
#include "game/ui/base_upgrade_button.h"

#include <fmt/format.h>

#include "engine/scene/game_object.h"
#include "engine/ui/text.h"

namespace sf {

void BaseUpgradeButton::SetPriseText(int32_t prise) {
  if (Text* label = priseText.Get()) label->text = fmt::format("{}", prise);
}

void BaseUpgradeButton::ChangeState(ButtonState state) {
  buttonState = state;
  const std::pair<GameObject*, ButtonState> looks[] = {{standardState.Get(), ButtonState::Standard},
                                                       {adsState.Get(), ButtonState::Ads},
                                                       {maxState.Get(), ButtonState::Max}};
  // Each look is compared with the new state: for Ads, the advert look is switched on and the
  // other two off. Unset looks are skipped.
  for (const auto& [look, shownIn] : looks)
    if (look) look->SetActive(shownIn == state);
}

}  // namespace sf
