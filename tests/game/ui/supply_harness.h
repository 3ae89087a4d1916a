/*
 * Extends the offer run with what the supply tests set and read: upgrade prices, coins, the
 * button, its timer ring and the crate. Boot must come before the other helpers, since they look
 * into the running world.
 */
#pragma once
#include "engine/ui/image.h"
#include "game/economy/coin_wallet.h"
#include "game/economy/upgrade_panel.h"
#include "game/player/player_controller.h"
#include "game/support/supply_box.h"
#include "game/ui/supply_button.h"
#include "tests/game/ui/offer_harness.h"

namespace sf::testing {

// An offer run with the supply button, the wallet and the upgrade prices at hand.
struct SupplyHarness : OfferHarness {
  SupplyButton* supply = nullptr;

  // Unlike the base version, this leaves the tutorial unfinished by default, which keeps offer
  // pop-ups away.
  void Boot(bool tutorialDone = false) {
    OfferHarness::Boot(tutorialDone);
    supply = h.world().FindObjectOfType<SupplyButton>();
    ASSERT_TRUE(supply);
  }
  UpgradePanel& Panel() { return *UpgradePanel::Instance(); }
  CoinWallet& Wallet() { return *CoinWallet::Instance(); }
  void SetPrices(int32_t health, int32_t damage, int32_t speed) {
    Panel().healthStats.prise = health;
    Panel().damageStats.prise = damage;
    Panel().speedStats.prise = speed;
  }
  void SetCoins(int32_t coins) {
    // Emptying the wallet first makes the result exact: with 7 coins held, SetCoins(163) ends at
    // 163 and not 170.
    Wallet().GetCoinFromStorage(Wallet().Coins());
    Wallet().AddCoinToStorage(coins);
  }
  bool ButtonShown() {
    GameObject* o = h.world().Get<UiSystem>().Find("SupplyButton");
    return o && o->GetComponent<CanvasGroup>()->alpha == 1;
  }
  float Ring() {
    return h.world().Get<UiSystem>().Find("SupplyTimer")->GetComponent<Image>()->fillAmount;
  }
  // Null while no crate exists, which tests use as the sign that none was dropped.
  SupplyBox* Crate() { return h.world().FindObjectOfType<SupplyBox>(); }
  Vec3 PlayerAt() { return h.world().FindObjectOfType<PlayerController>()->transform().position(); }
};

}  // namespace sf::testing
