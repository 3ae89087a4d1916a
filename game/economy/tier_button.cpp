/*
 * Runs one button in the row of tiers, whose state decides both its look and what a click does:
 * change tier, open the tab, buy, or nothing. currentState is the live state, while tierStats is
 * the saved one and is written only when the tier becomes owned. The tier panel's event selects or
 * deselects the button, and SwapTierPanel calls UnlockButton and SetBought as tiers are unlocked
 * and bought.
 */
#include "game/economy/tier_button.h"

#include <fmt/format.h>

#include <algorithm>

#include "engine/scene/game_object.h"
#include "game/economy/swap_tier_panel.h"
#include "game/economy/upgrade_panel.h"
#include "game/save/saver.h"

namespace sf {

void TierButton::Awake() {
  upgradePanel = GetComponentInParent<UpgradePanel>(true);
  button = GetComponent<Button>();
  if (Button* b = button.Get()) b->onClick.Subscribe(*this, [this] { OnClick(); });
  if (auto stored = Saver::LoadRecord<TierStats>(Key()))
    tierStats = *stored;
  else
    tierStats.tierButtonState = isFirstTier ? TierButtonState::Unlocked : TierButtonState::Locked;
  ApplyState(tierStats.tierButtonState);
  if (UpgradePanel* p = upgradePanel.Get())
    p->OnTierChanged.Subscribe(*this, [this](int index) { OnTierChanged(index); });
}

// The panel may have announced the tier before this button woke.
void TierButton::Start() {
  if (Text* t = priseText.Get()) t->text = fmt::format("{0}", upgradeData.tierBuyPrise);
  // Tier() counts from 1, while the handler takes an index from 0.
  if (UpgradePanel* p = upgradePanel.Get()) OnTierChanged(p->Tier() - 1);
}

void TierButton::UnlockButton() {
  if (Button* b = button.Get()) b->interactable = true;
  // Only a locked button goes on sale, so one that is owned or selected is not set back.
  if (currentState == TierButtonState::Locked) ApplyState(TierButtonState::Prise);
}

void TierButton::SetBought() {
  if (currentState != TierButtonState::Selected) ApplyState(TierButtonState::Unlocked);
  // SwapTierPanel calls this for every owned tier at each refresh, so the record is written only
  // on the first change.
  if (tierStats.tierButtonState == TierButtonState::Unlocked) return;
  tierStats.tierButtonState = TierButtonState::Unlocked;
  Saver::Save(tierStats, Key());
}

// The body in use is the stored tier's, clamped like the tier handler's, so that tier is owned.
void TierButton::OnTierChanged(int tierIndex) {
  // For example, an index of -1 counts as 0 and selects button number 1, and one past the end
  // selects the top tier's button.
  if (std::clamp(tierIndex, 0, UpgradePanel::TOP_TIER - 1) == Number() - 1) {
    SetBought();
    ApplyState(TierButtonState::Selected);
  } else if (currentState == TierButtonState::Selected) {
    // The button that was in use before falls back to plainly owned.
    ApplyState(TierButtonState::Unlocked);
  }
}

void TierButton::OnClick() {
  UpgradePanel* p = upgradePanel.Get();
  switch (currentState) {
    case TierButtonState::Unlocked:
      if (p) p->ChangeTier(Number());
      OpenPanel();
      break;
    case TierButtonState::Selected:
      OpenPanel();
      break;
    case TierButtonState::Prise:
      Buy();
      break;
    case TierButtonState::Locked:
      break;
  }
}

// The same purchase as the offer's, so the tier changes at once; short of coins, nothing.
void TierButton::Buy() {
  UpgradePanel* p = upgradePanel.Get();
  SwapTierPanel* offer = p ? p->swapTierPanel.Get() : nullptr;
  // A successful purchase comes back through SwapTierPanel, which changes the tier and calls
  // SetBought on this button before the tab opens.
  if (offer && offer->BuyWithCoins(Number())) OpenPanel();
}

void TierButton::OpenPanel() {
  UpgradePanel* p = upgradePanel.Get();
  if (!p || !panel) return;
  const auto tab = std::find(p->panels.begin(), p->panels.end(), panel);
  // The tab is opened by its position in the list, so a panel that is not listed there opens
  // nothing.
  if (tab != p->panels.end()) p->OpenPanel(static_cast<int>(tab - p->panels.begin()));
}

void TierButton::ApplyState(TierButtonState state) {
  currentState = state;
  // A selected tier is also an owned one: it keeps the owned look and colour and adds the mark.
  const bool owned = state == TierButtonState::Unlocked || state == TierButtonState::Selected;
  const auto show = [](const WeakRef<GameObject>& look, bool shown) {
    if (GameObject* go = look.Get()) go->SetActive(shown);
  };
  show(unlockedState, owned);
  show(priseState, state == TierButtonState::Prise);
  show(lockedStated, state == TierButtonState::Locked);
  show(selectedMark, state == TierButtonState::Selected);
  Button* b = button.Get();
  if (!b) return;
  // A button on sale stays clickable even when coins are short, since the click itself checks the
  // balance.
  b->interactable = state != TierButtonState::Locked;
  if (Image* image = b->gameObject().GetComponent<Image>())
    image->color = owned ? unlocked : state == TierButtonState::Prise ? prise : locked;
}

}  // namespace sf
