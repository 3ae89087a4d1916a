/*
 * Builds the two halves of the supply offer and links them: a button on the game screen and a
 * pop-up window on the canvas. The button comes first because the pop-up keeps a pointer to it.
 * Both start hidden through their canvas groups. The button also receives the name of the crate
 * pool, which ties this interface to the supply box templates.
 */
#include "game/templates/supply_offer.h"

#include "engine/scene/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/templates/game_canvas.h"
#include "game/templates/offer_pop_ups.h"
#include "game/templates/supply_box_template.h"
#include "game/templates/ui_builder.h"
#include "game/ui/screen_layout.h"
#include "game/ui/supply_button.h"
#include "game/ui/supply_pop_up.h"

namespace sf {
namespace {
using namespace ui_builder;

const Vec4 kSupplyColor{0.20f, 0.62f, 0.34f, 1};
const Vec2 kButtonSize{260, 140};
constexpr float kButtonLift = 560;  // over the support button

SupplyButton& MakeSupplyButton(GameObject& hud, ScreenLayout& layout) {
  Button& button = MakeButton(hud, "SupplyButton", "Supply", Vec2(0, 0), kButtonSize);
  button.GetComponent<Image>()->color = kSupplyColor;
  // Two mirrored places for the layout to choose from: 170 in from the left edge or 170 in from
  // the right, at the same height.
  layout.placements.push_back({button.GetComponent<RectTransform>(), Vec2(0, 0),
                               Vec2(170, kButtonLift), Vec2(1, 0), Vec2(-170, kButtonLift)});
  button.gameObject().AddComponent<CanvasGroup>().SetShown(false);
  SupplyButton& supply = button.gameObject().AddComponent<SupplyButton>();
  supply.timerIcon = &OfferRing(button.gameObject(), "SupplyTimer");
  supply.pool = supply_scene::SUPPLY_BOX_POOL;
  return supply;
}
}  // namespace

void BuildSupplyOffer(GameObject& canvas, GameObject& hud, ScreenLayout& layout) {
  SupplyButton& button = MakeSupplyButton(hud, layout);
  CanvasGroup& window = Window(canvas, "SupplyPopUpWindow", true);
  window.SetShown(false);
  GameObject& card = Card(window, layout, "SUPPLY DROP");
  Label(card, "SupplyPopUp Text", "Watch an ad to drop a crate of coins", 52, Vec2(0.5f, 0.66f),
        Vec2(800, 260))
      .wrap = true;
  // The text and both buttons are made before the pop-up's fields are set, because it refers to
  // these very objects.
  Text& reward = Label(card, "SupplyRewardText", "+100", 110, Vec2(0.5f, 0.47f), Vec2(600, 180));
  reward.color = kPriceColor;
  SupplyPopUp& popUp = window.gameObject().AddComponent<SupplyPopUp>();
  popUp.goldRewardText = &reward;
  popUp.getButton = &MakeButton(card, "SupplyAcceptButton", "Accept", Vec2(0.5f, 0.3f));
  popUp.dissmissButton = &MakeButton(card, "SupplyLaterButton", "Later", Vec2(0.5f, 0.12f));
  popUp.supplyButton = &button;
}

}  // namespace sf
