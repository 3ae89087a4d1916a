/*
 * Plays game sessions to check how a player tier is offered, bought with coins or an advert,
 * swapped into the player's body and shown in the upgrade window. Progress is stored first and
 * picked up by a restart on the same data folder; the tests then act through the offer panel, the
 * tier buttons or UpgradePanel, and read the results from TierHandler, the wallet, the prefs and
 * the saved records. Stored tiers count from 1 and indexes from 0, so stored tier 2 is index 1.
 */
#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/ads/ad_manager.h"
#include "game/combat/base_bot_ai.h"
#include "game/combat/live.h"
#include "game/content/unit_names.h"
#include "game/economy/coin_wallet.h"
#include "game/economy/swap_tier_panel.h"
#include "game/economy/tier_button.h"
#include "game/economy/tier_handler.h"
#include "game/economy/tier_mesh_swapper.h"
#include "game/economy/upgrade_panel.h"
#include "game/player/player_controller.h"
#include "game/player/player_live.h"
#include "game/player/player_weapon.h"
#include "game/player/player_weapon_handler.h"
#include "game/save/saver.h"
#include "game/save/stored_prefs.h"
#include "game/templates/tier_catalog.h"
#include "game/templates/ui_builder.h"
#include "game/ui/window_manager.h"
#include "tests/game/combat/army_stand_ins.h"
#include "tests/game/game_harness.h"

namespace sf::testing {
namespace {

// The game on the first fixture level with tier progress stored before the boot.
class TiersTest : public ::testing::Test {
 protected:
  // Boots once to have a data folder, stores the progress, and boots again on it.
  void Boot(int maxTier, int currentTier, int tierIsBought) {
    h.options().level = 1;
    h.BootToGame();
    Reboot(maxTier, currentTier, tierIsBought);
  }
  void Reboot(int maxTier, int currentTier, int tierIsBought) {
    // All three values must be stored before the restart, because the game takes the worn tier,
    // the offer and the button states from them as it boots.
    StoredPrefs::SetInt(UpgradePanel::MAX_TIER, maxTier);
    StoredPrefs::SetInt(UpgradePanel::CURRENT_TIER, currentTier);
    // tierIsBought is the index of the last tier bought: 0 at the start, 1 once tier 2 is bought.
    Saver::Save(SwapPanelStat{tierIsBought}, "panelStat.json");
    Restart();
  }
  // The objects of the earlier session are gone after this, so GuardGroup has to run on the new
  // world and the fixture's pointers are looked up again. A pointer a test took before the restart
  // must not be used after it.
  void Restart() {
    h.Restart();
    h.BootToGame();
    GuardGroup(h.world());
    Lookup();
  }
  void Lookup() {
    tiers = TierHandler::Instance();
    offer = h.world().FindObjectOfType<SwapTierPanel>(true);
    wallet = CoinWallet::Instance();
    // ASSERT_TRUE compiles only in a function that returns void, so the lookup fills members and
    // returns nothing.
    ASSERT_TRUE(tiers && offer && wallet);
  }
  // The upgrade window on its tier tab.
  void OpenTierTab() {
    h.world().FindObjectOfType<WindowManager>()->OpenWindow(WindowType::Upgrade, true);
    // The window gets two frames to open before its tab button is tapped.
    h.Frames(2);
    ASSERT_TRUE(h.Tap("TierTabButton").ok());
  }
  TierButton* Button(int n) {
    return h.world().Find("TierButton" + std::to_string(n))->GetComponent<TierButton>();
  }
  std::vector<TierButtonState> States() {
    std::vector<TierButtonState> out;
    for (int n = 1; n <= TierHandler::TIER_COUNT; ++n) out.push_back(Button(n)->CurrentState());
    return out;
  }
  // The upgrades are open, and the tab buttons say so.
  bool UpgradeTabShown() {
    // panels[0] holds the upgrades and panels[1] the tiers. Both the panels' alpha and the colours
    // of the two tab buttons must agree on which one is open.
    const std::vector<WeakRef<CanvasGroup>>& tabs = UpgradePanel::Instance()->panels;
    return tabs[0]->alpha == 1 && tabs[1]->alpha == 0 &&
           TabLook("UpgradeTabButton") == ui_builder::kButtonColor &&
           TabLook("TierTabButton") != ui_builder::kButtonColor;
  }
  Vec4 TabLook(const std::string& name) {
    return h.world().Find(name)->GetComponent<Image>()->color;
  }
  // Takes an index, not a tier number: Price(1) is what tier 2 costs.
  int Price(int tierIndex) { return h.world().Get<TierCatalog>().tiers()[tierIndex].tierBuyPrise; }
  // The offer is shown and hidden through its canvas group, so its object being active would tell
  // nothing.
  bool OfferShown() { return offer->canvasGroup->alpha == 1 && offer->canvasGroup->interactable; }
  // Includes the deactivated bodies, so the count tells how many have been built in this session,
  // not how many are in use.
  std::vector<GameObject*> Bodies() {
    std::vector<GameObject*> out;
    for (Transform* t : tiers->spawnParent->transform().children()) out.push_back(&t->gameObject());
    return out;
  }
  // Asked of the controller on each call, since a tier swap gives the player another PlayerLive.
  PlayerLive* Live() { return tiers->playerController->GetPlayerLive(); }
  // Counts each part's own active flag, whatever the state of the body above it.
  static int Shown(const std::vector<WeakRef<GameObject>>& parts) {
    int n = 0;
    for (const auto& p : parts) n += p->activeSelf() ? 1 : 0;
    return n;
  }

  GameHarness h;
  TierHandler* tiers = nullptr;
  SwapTierPanel* offer = nullptr;
  CoinWallet* wallet = nullptr;
};

TEST_F(TiersTest, TheLevelStartsWithOneBodyOfTheStoredTierWhateverTheStoredValue) {
  // The stored tier is limited to 1..5 and then lowered by one: 4 gives index 3, 9 gives 4, the
  // last one, and -3 gives 0.
  for (const auto& [stored, index, body] :
       {std::tuple{1, 0, "Body Tank"}, std::tuple{4, 3, "Body Mech"},
        std::tuple{9, 4, "Body Helicopter"}, std::tuple{-3, 0, "Body Tank"}}) {
    // Each row gets a harness of its own, so no stored value carries over to the next row.
    GameHarness run;
    run.options().level = 1;
    run.BootToGame();
    StoredPrefs::SetInt(UpgradePanel::CURRENT_TIER, stored);
    run.Restart();
    run.BootToGame();
    run.Seconds(1);  // past the panel's tier announcement and its level announcement
    TierHandler* handler = TierHandler::Instance();
    ASSERT_NE(handler->CurrentTier(), nullptr) << stored;
    EXPECT_EQ(handler->CurrentTierIndex(), index);
    EXPECT_EQ(handler->CurrentTier()->gameObject().name(), body);
    // The panel's start announcement, had it come after the handler subscribed.
    UpgradePanel::Instance()->OnTierChanged.Raise(index);
    // Announcing the tier that is already worn must not build a second body.
    EXPECT_EQ(handler->spawnParent->transform().children().size(), 1u) << stored;
    PlayerLive* live = handler->playerController->GetPlayerLive();
    // The controller has to point at the health of the body now worn, and that body starts with
    // the full health from the player's data.
    EXPECT_EQ(live, handler->CurrentTier()->Live());
    EXPECT_EQ(live->Health(), handler->playerController->Data().healthPoint);
  }
}

TEST_F(TiersTest, EveryBodyFiresItsGunsAtAnEnemyInReach) {
  for (int tier = 1; tier <= TierHandler::TIER_COUNT; ++tier) {
    GameHarness run;
    run.options().level = 1;
    run.BootToGame();
    StoredPrefs::SetInt(UpgradePanel::CURRENT_TIER, tier);
    run.Restart();
    run.BootToGame();
    GuardGroup(run.world());
    const Vec3 at = TierHandler::Instance()->CurrentTier()->transform().position() + Vec3(0, 0, 12);
    GameObject* enemy =
        run.world().Instantiate(unit_names::ENEMY_SOLDIER, nullptr, {at.x, 0, at.z}, kIdentity);
    ASSERT_NE(enemy, nullptr);
    run.Frames(1);
    // Inside the fixture its Live() method hides the type of the same name, so the type needs the
    // sf:: prefix.
    sf::Live* target = enemy->GetComponent<BaseBotAI>()->live();
    // Far more health than four seconds of fire should take, so the enemy stays alive and the loss
    // can be read from it.
    target->SetHealth(1000000);
    run.Seconds(4);
    EXPECT_LT(target->Health(), 1000000) << "tier " << tier;
  }
}

TEST_F(TiersTest, TheOfferForTierTwoShowsOnceAndNeverAgainAfterItIsBought) {
  Boot(2, 1, 0);
  EXPECT_TRUE(OfferShown());
  // The offer holds an index, so 1 means tier 2 and matches Price(1).
  EXPECT_EQ(offer->tier, 1);
  EXPECT_EQ(offer->priseText->text, std::to_string(Price(1)));
  // Short of coins the button shows the advert look.
  EXPECT_TRUE(offer->adState->activeSelf());
  EXPECT_FALSE(offer->priseState->activeSelf());

  wallet->AddCoinToStorage(Price(1));
  // No frame runs after the coins are added: the panel changes its look in answer to the wallet's
  // update.
  EXPECT_TRUE(offer->priseState->activeSelf());
  OpenTierTab();
  // Cleared so that the count below covers this purchase alone.
  h.log().Clear();
  ASSERT_TRUE(h.Tap("BuyTierButton").ok());
  EXPECT_EQ(h.log().Count("[PopUpManager] Restart Cooldown"), 1u);  // coins too
  EXPECT_EQ(wallet->Coins(), 0);
  EXPECT_EQ(tiers->CurrentTierIndex(), 1);
  EXPECT_FALSE(OfferShown());
  EXPECT_EQ(StoredPrefs::GetInt(UpgradePanel::CURRENT_TIER), 2);
  EXPECT_EQ(Saver::LoadRecord<SwapPanelStat>("panelStat.json")->tierIsBought, 1);

  // The purchase must last: the new session reads tier 2 and the bought mark back from storage.
  Restart();
  EXPECT_FALSE(OfferShown());
  EXPECT_EQ(tiers->CurrentTier()->gameObject().name(), "Body Heavy Tank");
}

TEST_F(TiersTest, CoinsExactlyThePriceBuyTierThreeAndSwapTheBodyAtOnce) {
  Boot(3, 2, 1);
  ASSERT_TRUE(OfferShown());
  EXPECT_EQ(offer->tier, 2);
  wallet->AddCoinToStorage(Price(2));
  GameObject* before = &tiers->CurrentTier()->gameObject();
  offer->TryUpgradeTier();
  // The exact price is enough, and it leaves nothing in the wallet.
  EXPECT_EQ(wallet->Coins(), 0);
  EXPECT_EQ(tiers->CurrentTier()->gameObject().name(), "Body Siege Tank");
  EXPECT_FALSE(before->activeSelf());  // kept, deactivated, under the spawn point
  EXPECT_EQ(Bodies().size(), 2u);
  // One coin short: the advert look, and nothing is taken.
  StoredPrefs::SetInt(UpgradePanel::MAX_TIER, 4);
  // UnlockButton takes the tier number, while Price takes the index: 4 here and Price(3) below
  // both mean tier 4.
  offer->UnlockButton(4);
  wallet->AddCoinToStorage(Price(3) - 1);
  EXPECT_TRUE(offer->adState->activeSelf());
}

TEST_F(TiersTest, AnAdvertBuysTheTierOnlyWhenWatchedToTheEnd) {
  struct Case {
    AdOutcome outcome;
    bool bought;
  };
  for (const Case c : {Case{AdOutcome::CloseEarly, false}, Case{AdOutcome::Watch, true}}) {
    // Set before Boot, so the session that shows the advert is started with this outcome.
    h.options().ads = c.outcome;
    Boot(2, 1, 0);
    int watched = 0;
    // Subscribed after Boot, because the restart inside it replaces the offer panel.
    offer->OnTierBought.Subscribe([&] { ++watched; });
    h.log().Clear();
    // The wallet is empty, so this call starts an advert; with enough coins the same call would
    // pay at once.
    offer->TryUpgradeTier();
    ASSERT_TRUE(h.app().advertising().overlay());
    EXPECT_EQ(h.app().advertising().overlay()->placement, ADManager::UPGRADE_TIER_AD);
    // Long enough for the advert to end in either way before the results are read.
    h.Seconds(40);
    EXPECT_EQ(tiers->CurrentTierIndex(), c.bought ? 1 : 0);
    EXPECT_EQ(OfferShown(), !c.bought);
    EXPECT_EQ(watched, c.bought ? 1 : 0);
    // A watched advert restarts the offer cooldown; one not watched to the end does not.
    EXPECT_EQ(h.log().Count("[PopUpManager] Restart Cooldown"), c.bought ? 1u : 0u);
    EXPECT_EQ(wallet->Coins(), 0);
    EXPECT_EQ(Saver::LoadRecord<SwapPanelStat>("panelStat.json")->tierIsBought, c.bought ? 1 : 0);
  }
}

TEST_F(TiersTest, AnAdvertEndingAfterTheTierWasBoughtWithCoinsBuysNothingMore) {
  Boot(2, 1, 0);
  int bought = 0;
  offer->OnTierBought.Subscribe([&] { ++bought; });
  // With no coins this starts an advert. The second call finds the exact price in the wallet and
  // buys the tier while that advert is still running.
  offer->TryUpgradeTier();
  wallet->AddCoinToStorage(Price(1));
  offer->TryUpgradeTier();
  EXPECT_EQ(tiers->CurrentTierIndex(), 1);
  // A tier change puts the upgrades back to level 1. Speed is raised to 2 here, so finding it
  // still at 2 after the advert has ended shows that the tier was not changed a second time.
  UpgradePanel::Instance()->TryUpgrade(UpgradeType::Speed);
  h.Seconds(40);
  EXPECT_EQ(bought, 1);  // the coins only
  EXPECT_EQ(UpgradePanel::Instance()->GetStatsForUI(UpgradeType::Speed).level, 2);
  EXPECT_EQ(Bodies().size(), 2u);
}

TEST_F(TiersTest, ASwapInBattleKeepsTheHealthAndTheBarFollowsTheNewBody) {
  Boot(2, 1, 0);
  // Takes some health away first, since on an unhurt player a body that started afresh at full
  // health would look the same as one that kept its health.
  Live()->GetDamage(37);
  const int health = Live()->Health();
  PlayerLive* old = Live();
  UpgradePanel::Instance()->ChangeTier(2);
  h.Frames(2);
  ASSERT_NE(Live(), old);
  EXPECT_EQ(Live(), tiers->CurrentTier()->Live());
  EXPECT_EQ(Live()->Health(), health);
  // The hit position has to move to the new body too, or shots would go on aiming at the old one.
  EXPECT_EQ(Live()->hitPosition.Get(), tiers->CurrentTier()->hitPosition.Get());
  Live()->GetDamage(3);
  auto* bar = h.world().Find("HealthText")->GetComponent<Text>();
  EXPECT_EQ(bar->text, std::to_string(health - 3));
  old->GetDamage(50);  // the deactivated body no longer speaks for the bar
  EXPECT_EQ(bar->text, std::to_string(health - 3));
  // The old body's guns stop; the new body's handler is the one that fires.
  EXPECT_TRUE(
      tiers->CurrentTier()->GetComponent<PlayerWeaponHandler>()->gameObject().activeInHierarchy());
}

TEST_F(TiersTest, PartsFollowTheLevelsAndANewBodyKeepsItsTemplateLookUntilTheNextUpgrade) {
  Boot(2, 1, 0);
  h.Seconds(1);  // the levels announced at load
  TierMeshSwapper* body = tiers->CurrentTier();
  EXPECT_EQ(Shown(body->damageObjects), 0);  // damage level 1 shows none
  // Health and speed show as many parts as their level, damage one fewer: level 1 gives 1, 1 and
  // 0.
  EXPECT_EQ(Shown(body->hpObjects), 1);
  EXPECT_EQ(Shown(body->speedObjects), 1);
  UpgradePanel* panel = UpgradePanel::Instance();
  panel->TryUpgrade(UpgradeType::Damage);
  EXPECT_EQ(Shown(body->damageObjects), 1);  // level 2 one: the first extra gun
  EXPECT_TRUE(body->damageObjects[0]->GetComponent<PlayerWeapon>());
  panel->TryUpgrade(UpgradeType::Damage);
  EXPECT_EQ(Shown(body->damageObjects), 2);
  tiers->SetDamageMesh(1, 10);  // beyond the parts: only those that exist
  EXPECT_EQ(Shown(body->damageObjects), static_cast<int>(body->damageObjects.size()));

  panel->ChangeTier(2);
  TierMeshSwapper* next = tiers->CurrentTier();
  ASSERT_NE(next, body);
  h.Seconds(1);
  // The tier change puts the levels back to 1 but sets no parts on the new body, so even after a
  // second it shows none.
  EXPECT_EQ(Shown(next->damageObjects) + Shown(next->hpObjects) + Shown(next->speedObjects), 0);
  panel->TryUpgrade(UpgradeType::Health);
  // Health goes from level 1 to 2 and shows two parts; speed and damage stay bare until an upgrade
  // of their own.
  EXPECT_EQ(Shown(next->hpObjects), 2);
  EXPECT_EQ(Shown(next->speedObjects) + Shown(next->damageObjects), 0);
}

TEST_F(TiersTest, TheTierRowMovesFromLockedToForSaleToBoughtAndChosen) {
  using enum TierButtonState;
  Boot(2, 1, 0);
  // With a highest tier of 2, tier 1 is worn, tier 2 can be bought and the three above it are
  // locked.
  EXPECT_EQ(States(), (std::vector{Selected, Prise, Locked, Locked, Locked}));
  EXPECT_TRUE(Button(1)->selectedMark->activeSelf());
  OpenTierTab();
  EXPECT_FALSE(h.Tap("TierButton3").ok());  // locked: not clickable
  // The tap succeeds because a button for sale is clickable; it is the purchase behind it that
  // does nothing without the coins.
  ASSERT_TRUE(h.Tap("TierButton2").ok());   // too few coins: nothing
  EXPECT_EQ(Button(2)->CurrentState(), Prise);
  EXPECT_EQ(tiers->CurrentTierIndex(), 0);

  // Bought from its button: the same purchase as the offer's.
  wallet->AddCoinToStorage(Price(1));
  h.log().Clear();
  ASSERT_TRUE(h.Tap("TierButton2").ok());
  EXPECT_EQ(wallet->Coins(), 0);
  EXPECT_EQ(tiers->CurrentTierIndex(), 1);
  EXPECT_EQ(States(), (std::vector{Unlocked, Selected, Locked, Locked, Locked}));
  EXPECT_FALSE(Button(1)->selectedMark->activeSelf());
  EXPECT_TRUE(Button(2)->selectedMark->activeSelf());
  EXPECT_FALSE(OfferShown());
  EXPECT_EQ(Saver::LoadRecord<SwapPanelStat>("panelStat.json")->tierIsBought, 1);
  EXPECT_EQ(h.log().Count("[PopUpManager] Restart Cooldown"), 1u);
  EXPECT_TRUE(UpgradeTabShown());

  Restart();
  // The new session has to rebuild the same row from what was saved.
  EXPECT_EQ(States(), (std::vector{Unlocked, Selected, Locked, Locked, Locked}));
  EXPECT_EQ(Saver::LoadRecord<TierStats>("TierButton_heavy_tank")->tierButtonState, Unlocked);
  // A bought tier is chosen again with its button, its upgrades starting at level 1.
  UpgradePanel::Instance()->TryUpgrade(UpgradeType::Health);
  OpenTierTab();
  ASSERT_TRUE(h.Tap("TierButton1").ok());
  EXPECT_EQ(tiers->CurrentTierIndex(), 0);
  EXPECT_EQ(StoredPrefs::GetInt(UpgradePanel::CURRENT_TIER), 1);
  // Health was raised to level 2 just before, so 1 shows that choosing a tier resets it.
  EXPECT_EQ(UpgradePanel::Instance()->GetStatsForUI(UpgradeType::Health).level, 1);
  EXPECT_EQ(States(), (std::vector{Selected, Unlocked, Locked, Locked, Locked}));
  EXPECT_TRUE(UpgradeTabShown());
  // The chosen tier's button only opens its upgrades.
  OpenTierTab();
  ASSERT_TRUE(h.Tap("TierButton1").ok());
  EXPECT_TRUE(UpgradeTabShown());
  // Tapping the worn tier builds nothing: the two bodies are the one from the restart and the one
  // from the switch.
  EXPECT_EQ(Bodies().size(), 2u);
}

TEST_F(TiersTest, TiersBoughtBeforeTheButtonsKeptRecordsShowAsBought) {
  using enum TierButtonState;
  Boot(4, 3, 2);  // tiers 2 and 3 bought from the offer, no button records
  // The last bought index is 2, so tiers 1 to 3 count as bought and tier 3 is the one worn. Tier 4
  // is reached but not paid for, and tier 5 lies above the highest tier.
  EXPECT_EQ(States(), (std::vector{Unlocked, Unlocked, Selected, Prise, Locked}));
  // The missing record is also written during the boot, not just worked out for display.
  EXPECT_EQ(Saver::LoadRecord<TierStats>("TierButton_heavy_tank")->tierButtonState, Unlocked);
}

TEST_F(TiersTest, TheTabButtonsLightTheTabATierButtonOpens) {
  Boot(1, 1, 0);
  OpenTierTab();
  EXPECT_EQ(TabLook("TierTabButton"), ui_builder::kButtonColor);
  EXPECT_NE(TabLook("UpgradeTabButton"), ui_builder::kButtonColor);
  ASSERT_TRUE(h.Tap("TierButton1").ok());
  EXPECT_TRUE(UpgradeTabShown());
}

TEST_F(TiersTest, TheHintShowsOnlyWhileUpgradesCanUnlockATierAndNoOfferIsUp) {
  struct Case {
    int maxTier, currentTier, tierIsBought;
    bool offer, hint;
  };
  // This boot creates the data folder; each row then stores its own progress there and restarts.
  Boot(1, 1, 0);
  // An offer is up while maxTier - 1 is above tierIsBought: 2 - 1 > 0 and 5 - 1 > 3 show one, 3 -
  // 1 > 2 does not. Without an offer the hint shows, except at a highest tier of 5, where no tier
  // is left to unlock.
  for (const Case c :
       {Case{1, 1, 0, false, true}, Case{2, 1, 0, true, false}, Case{3, 2, 2, false, true},
        Case{5, 4, 3, true, false}, Case{5, 5, 4, false, false}}) {
    SCOPED_TRACE(::testing::Message() << c.maxTier << " " << c.tierIsBought);
    Reboot(c.maxTier, c.currentTier, c.tierIsBought);
    EXPECT_EQ(OfferShown(), c.offer);
    EXPECT_EQ(offer->hint->activeSelf(), c.hint);
  }
  // Buying the offer brings the hint back.
  Reboot(2, 1, 0);
  wallet->AddCoinToStorage(Price(1));
  offer->TryUpgradeTier();
  EXPECT_TRUE(offer->hint->activeSelf());
}

}  // namespace
}  // namespace sf::testing
