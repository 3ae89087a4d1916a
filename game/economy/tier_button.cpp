#include "game/economy/tier_button.h"

#include <fmt/format.h>

#include "engine/scene/game_object.h"
#include "game/economy/coin_wallet.h"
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
}

void TierButton::Start() {
  coinWallet = CoinWallet::Instance();
  if (Text* t = priseText.Get()) t->text = fmt::format("{0}", upgradeData.tierBuyPrise);
}

void TierButton::UnlockButton() {
  if (Button* b = button.Get()) b->interactable = true;
  if (currentState == TierButtonState::Locked) ApplyState(TierButtonState::Prise);
}

void TierButton::OnClick() {
  if (currentState == TierButtonState::Unlocked)
    OpenPanel();
  else if (currentState == TierButtonState::Prise)
    Buy();
}

void TierButton::Buy() {
  CoinWallet* wallet = coinWallet.Get();
  if (!wallet || wallet->Coins() < upgradeData.tierBuyPrise) return;
  wallet->GetCoinFromStorage(upgradeData.tierBuyPrise);
  ApplyState(TierButtonState::Unlocked);
  OpenPanel();
  tierStats.tierButtonState = currentState;
  Saver::Save(tierStats, Key());
}

void TierButton::OpenPanel() {
  if (UpgradePanel* p = upgradePanel.Get()) p->CloseAllPanels();
  if (CanvasGroup* tab = panel.Get()) tab->SetShown(true);
}

void TierButton::ApplyState(TierButtonState state) {
  currentState = state;
  if (state == TierButtonState::Selected) return;
  const auto show = [](const WeakRef<GameObject>& look, bool shown) {
    if (GameObject* go = look.Get()) go->SetActive(shown);
  };
  show(unlockedState, state == TierButtonState::Unlocked);
  show(priseState, state == TierButtonState::Prise);
  show(lockedStated, state == TierButtonState::Locked);
  Button* b = button.Get();
  if (!b) return;
  b->interactable = state != TierButtonState::Locked;
  if (Image* image = b->gameObject().GetComponent<Image>())
    image->color = state == TierButtonState::Unlocked ? unlocked
                   : state == TierButtonState::Prise  ? prise
                                                      : locked;
}

}  // namespace sf
