/*
 * Builds the tier row and the tier offer on the upgrade window's card and wires them to the panel.
 * The records come from the world's TierCatalog, which must be loaded before this runs for the row
 * to have buttons. The offer is built first, is then given the button list and the hint, and goes
 * to the panel last. Offer and hint are centred on the same spot of the card.
 */
#include "game/templates/tier_panel_template.h"

#include <fmt/format.h>

#include "engine/scene/world.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/economy/swap_tier_panel.h"
#include "game/economy/tier_button.h"
#include "game/economy/upgrade_panel.h"
#include "game/templates/tier_catalog.h"
#include "game/templates/ui_builder.h"
#include "game/ui/tier_offer_cooldown.h"

namespace sf {
namespace {
using namespace ui_builder;

const Vec2 TIER_BUTTON_SIZE{136, 90};
constexpr float TIER_ROW_Y = 0.645f;  // under the window's tab buttons
constexpr float OFFER_Y = 0.4f;       // the offer, or the hint in its place
const Vec4 LOCKED_COLOR{0.32f, 0.34f, 0.38f, 1};
const Vec4 PRISE_COLOR{0.22f, 0.42f, 0.3f, 1};  // for sale: stands out from the card

// A label that takes no taps, so the button under it gets them.
Text& Look(GameObject& parent, const std::string& name, const std::string& text, float size,
           Vec4 color = kTextColor) {
  Text& label = Label(parent, name, text, size, Vec2(0.5f), TIER_BUTTON_SIZE);
  label.color = color;
  return label;
}

std::vector<WeakRef<TierButton>> BuildTierButtons(GameObject& card, UpgradePanel& panel,
                                                  const std::vector<TierUpgradeData>& tiers) {
  std::vector<WeakRef<TierButton>> buttons;
  // Spaces the buttons evenly with a gap at both ends: five tiers give a step of 1/6, so the
  // centres fall at about 0.17, 0.33, 0.5, 0.67 and 0.83 of the card's width. The added 1 also
  // keeps the divisor above zero for an empty list.
  const float step = 1.f / static_cast<float>(tiers.size() + 1);
  for (size_t i = 0; i < tiers.size(); ++i) {
    const std::string name = fmt::format("TierButton{}", i + 1);
    Button& b = MakeButton(card, name, "", Vec2(step * static_cast<float>(i + 1), TIER_ROW_Y),
                           TIER_BUTTON_SIZE);
    GameObject& go = b.gameObject();
    auto& tierButton = go.AddComponent<TierButton>();
    tierButton.upgradeData = tiers[i];
    tierButton.isFirstTier = i == 0;
    tierButton.unlocked = kButtonColor;
    tierButton.prise = PRISE_COLOR;
    tierButton.locked = LOCKED_COLOR;
    // The unlocked, price and locked looks are laid over the same spot, and the button gets a
    // reference to each one's object. The price text starts empty.
    const std::string number = fmt::format("T{}", i + 1);
    tierButton.unlockedState = &Look(go, name + " Unlocked", number, 52).gameObject();
    Text& price = Look(go, name + " Prise", "", 44, kPriceColor);
    tierButton.priseState = &price.gameObject();
    tierButton.priseText = &price;
    tierButton.lockedStated =
        &Look(go, name + " Locked", number, 52, Vec4(0.6f, 0.6f, 0.64f, 1)).gameObject();
    Image& mark = Panel(go, name + " Selected", Vec2(0.5f, 0.12f), Vec2(96, 10), kPriceColor);
    // Label clears this flag itself but Panel does not, so it is cleared here to keep the mark
    // from taking the button's taps.
    mark.raycastTarget = false;
    tierButton.selectedMark = &mark.gameObject();
    // A tier's button opens the upgrades of that tier.
    if (!panel.panels.empty()) tierButton.panel = panel.panels.front();
    buttons.emplace_back(&tierButton);
  }
  return buttons;
}

// The offer, hidden until the panel offers a tier: its title and the buy button with the
// price look and the advert look.
SwapTierPanel& BuildOffer(GameObject& card, const std::vector<TierUpgradeData>& tiers) {
  GameObject& offer = ui_builder::Rect(card, "TierOffer", Vec2(0.5f, OFFER_Y), Vec2(820, 110));
  auto& group = offer.AddComponent<CanvasGroup>();
  group.SetShown(false);
  Label(offer, "TierOfferTitle", "NEW TIER", 52, Vec2(0.22f, 0.5f), Vec2(340, 100));
  Button& buy = MakeButton(offer, "BuyTierButton", "", Vec2(0.7f, 0.5f), Vec2(440, 110));
  // Puts the coin and the price under one object, so that `priseState` covers both at once; the
  // advert look is a single text beside it.
  GameObject& coins =
      ui_builder::Rect(buy.gameObject(), "BuyTierPrise", Vec2(0.5f), Vec2(440, 110));
  Image& coin = Panel(coins, "BuyTierCoin", Vec2(0.22f, 0.5f), Vec2(70, 70), kPriceColor);
  coin.sprite = "circle";
  coin.raycastTarget = false;
  Text& price = Label(coins, "BuyTierPriseText", "", 60, Vec2(0.6f, 0.5f), Vec2(280, 100));
  price.color = kPriceColor;
  Text& watch = Label(buy.gameObject(), "BuyTierWatch", "Watch", 60, Vec2(0.5f), Vec2(440, 100));

  auto& swap = offer.AddComponent<SwapTierPanel>();
  swap.datas = tiers;
  swap.canvasGroup = &group;
  swap.priseText = &price;
  swap.priseState = &coins;
  swap.adState = &watch.gameObject();
  offer.AddComponent<TierOfferCooldown>();
  return swap;
}
}  // namespace

void BuildTierPanel(GameObject& card, UpgradePanel& panel) {
  const auto& tiers = card.world().Get<TierCatalog>().tiers();
  SwapTierPanel& offer = BuildOffer(card, tiers);
  offer.tierButtons = BuildTierButtons(card, panel, tiers);
  offer.hint = &Label(card, "TierHint", "Complete all three upgrades to unlock the next tank", 48,
                      Vec2(0.5f, OFFER_Y), Vec2(760, 200))
                    .gameObject();
  panel.swapTierPanel = &offer;
}

}  // namespace sf
