/*
 * Drives build spots with one wallet and one player in a headless world and checks payment,
 * completion and stored progress. Base opens a data folder, sets the coins and makes the objects;
 * Spot() creates a build spot there, and Stand() plays the waiting player frame by frame. The
 * folder belongs to the fixture and not to Base, so a test can end one Base with Quit() and open a
 * second on the same files, as a restart would.
 */
#include "game/economy/barracks_builder.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/storage/file_io.h"
#include "engine/storage/storage.h"
#include "game/economy/coin_wallet.h"
#include "game/player/player_controller.h"
#include "tests/support/headless_harness.h"

namespace sf {
namespace {

// A base with one wallet, one player and build spots, on a data folder that outlives it.
struct Base {
  testing::HeadlessHarness h;
  CoinWallet* wallet = nullptr;
  PlayerController* player = nullptr;

  // Storage and the coin count must be in place before the wallet is created, because it starts
  // from the saved "Coins" value. A second Base on the same folder overwrites that value with its
  // own `coins`.
  Base(const std::filesystem::path& folder, int coins) {
    h.world().Get<Storage>().Open(folder);
    h.world().Get<Storage>().prefs().SetInt("Coins", coins);
    wallet = &h.world().CreateObject("Wallet").AddComponent<CoinWallet>();
    player = &h.world().CreateObject("Player").AddComponent<PlayerController>();
    h.StepFrames(1);  // the player starts Idle
  }
  // The template is registered anew on each call, so the captured name and price are those of the
  // spot being made.
  BarracksBuilder& Spot(const std::string& name, int32_t prise) {
    h.world().templates().Register("Spot", [name, prise](GameObject& root) {
      auto& spot = root.AddComponent<BarracksBuilder>();
      spot.barrackName = name;
      spot.prise = prise;
      for (const char* part : {"factory", "unitPos", "buildPlace"}) {
        // The conditional below yields the member itself, so the child is assigned to whichever
        // pointer matches its part name.
        GameObject& go = root.world().CreateObject(part, &root.transform());
        (std::string(part) == "factory"   ? spot.factory
         : std::string(part) == "unitPos" ? spot.unitPos
                                          : spot.buildPlace) = &go;
      }
    });
    return *h.world().Instantiate("Spot", nullptr, {}, kIdentity)->GetComponent<BarracksBuilder>();
  }
  // Stands still on the spot until it is built or `frames` pass; returns the frames used.
  int Stand(BarracksBuilder& spot, int frames) {
    int used = 0;
    while (!spot.IsBuilded() && used < frames) {
      spot.OnPlayerStay(*player);
      h.StepFrames(1);
      ++used;
    }
    return used;
  }
};

struct BarracksBuilderTest : ::testing::Test {
  testing::TempFolder folder;
};

TEST_F(BarracksBuilderTest, PaysExactlyThePriceThenStandsOnce) {
  Base base(folder.path(), 5000);
  BarracksBuilder& spot = base.Spot("Infantry", 1000);
  int built = 0;
  spot.OnFactoryBuilded.Subscribe([&] { ++built; });
  EXPECT_TRUE(spot.buildPlace->activeSelf());
  EXPECT_FALSE(spot.factory->activeSelf());

  const int frames = base.Stand(spot, 400);
  // Below the limit of 400, so Stand() ended because the spot was built. The number follows from
  // the ramp and changes with it.
  EXPECT_EQ(frames, 169);
  EXPECT_EQ(spot.CurrentPrise(), 0);
  EXPECT_EQ(base.wallet->Coins(), 4000);
  EXPECT_EQ(built, 1);
  EXPECT_TRUE(spot.factory->activeSelf());
  EXPECT_TRUE(spot.unitPos->activeSelf());
  EXPECT_FALSE(spot.buildPlace->activeSelf());

  base.Stand(spot, 10);  // a built spot takes nothing and is not built again
  EXPECT_EQ(base.wallet->Coins(), 4000);
  EXPECT_EQ(built, 1);
}

TEST_F(BarracksBuilderTest, OnlyAStandingPlayerPaysAndLeavingRestartsTheRamp) {
  Base base(folder.path(), 5000);
  BarracksBuilder& spot = base.Spot("Tanks", 1000);
  base.player->SetState(CharacterStates::Move);
  base.Stand(spot, 20);
  EXPECT_EQ(spot.CurrentPrise(), 1000);

  base.player->SetState(CharacterStates::Idle);
  std::vector<int32_t> takes;
  int32_t last = spot.CurrentPrise();
  // Turns each announced remainder into the amount taken: 1000 to 990 is 10, then 990 to 981 is 9.
  spot.OnPriseChanged.Subscribe([&](int32_t now) {
    takes.push_back(last - now);
    last = now;
  });
  base.Stand(spot, 3);  // the stop itself pays one step, then one step a frame
  base.player->SetState(CharacterStates::Move);  // moving about on the spot keeps paying
  base.Stand(spot, 3);
  spot.OnPlayerExit();
  // These frames must add no take, as leaving stops the payment.
  base.h.StepFrames(3);
  base.player->SetState(CharacterStates::Idle);
  // One frame gives two takes again, the stop's own and the frame's: 1 % of 908 is 9, then 1 % of
  // 899 is 8.
  base.Stand(spot, 1);
  // 1 % four times, then 2 %; 1 % again after coming back.
  EXPECT_EQ(takes, (std::vector<int32_t>{10, 9, 9, 9, 19, 18, 18, 9, 8}));
  EXPECT_EQ(base.wallet->Coins(), 5000 - (1000 - spot.CurrentPrise()));
}

TEST_F(BarracksBuilderTest, ShortWalletEmptiesThenWaitsForCoins) {
  Base base(folder.path(), 7);
  BarracksBuilder& spot = base.Spot("Artillery", 1000);
  base.Stand(spot, 5);
  // The wallet limits the payment: all 7 coins go in and 1000 - 7 stays owed.
  EXPECT_EQ(spot.CurrentPrise(), 993);
  EXPECT_EQ(base.wallet->Coins(), 0);
  base.wallet->AddCoinToStorage(100);
  base.h.StepSeconds(1.1);  // looks again once a second
  // OnPlayerStay was not called again, so the waiting spot took up the payment by itself.
  EXPECT_LT(spot.CurrentPrise(), 993);
  EXPECT_GE(base.wallet->Coins(), 0);
}

TEST_F(BarracksBuilderTest, ProgressSurvivesARestart) {
  {
    Base base(folder.path(), 300);
    base.Stand(base.Spot("Infantry", 1000), 300);
    base.h.world().Quit();
  }
  // Starts with 0 coins, so the 700 checked below can only come from the stored record.
  Base again(folder.path(), 0);
  BarracksBuilder& partly = again.Spot("Infantry", 1000);
  EXPECT_EQ(partly.CurrentPrise(), 700);  // all 300 coins went in
  EXPECT_FALSE(partly.IsBuilded());
  EXPECT_TRUE(again.h.log().Contains("Infantry_BarrackPrise.json isBuilded: false"));
  // The record's name already ends in .json and the file gets a second one. Changing either part
  // would leave progress stored under this name unread.
  EXPECT_TRUE(std::filesystem::exists(folder.path() / "Infantry_BarrackPrise.json.json"));
}

TEST_F(BarracksBuilderTest, BuiltSpotStandsAtLoadAndTheLogSaysSo) {
  {
    Base base(folder.path(), 100);
    base.Stand(base.Spot("Medics", 50), 100);
    base.h.world().Quit();
  }
  Base again(folder.path(), 0);
  BarracksBuilder& spot = again.Spot("Medics", 50);
  // This Base has no coins and its player never stood here, so the built state comes from the
  // record.
  EXPECT_TRUE(spot.IsBuilded());
  EXPECT_TRUE(spot.factory->activeSelf());
  EXPECT_FALSE(spot.buildPlace->activeSelf());
  EXPECT_TRUE(again.h.log().Contains("Medics_BarrackPrise.json isBuilded: true"));
}

TEST_F(BarracksBuilderTest, DuplicateNamesAndDamagedRecords) {
  ASSERT_TRUE(WriteFileAtomic(folder.path() / "Broken_BarrackPrise.json.json", "{\"_prise\": 12"));
  Base base(folder.path(), 500);
  // The first spot to use a name keeps it and the later one is switched off; the name is also what
  // their stored record goes by.
  BarracksBuilder& first = base.Spot("Twin", 100);
  BarracksBuilder& second = base.Spot("Twin", 100);
  EXPECT_TRUE(first.gameObject().activeSelf());
  EXPECT_FALSE(second.gameObject().activeSelf());
  base.h.ExpectError("the name \"Twin\" is used by another spot");

  base.h.ExpectError("Broken_BarrackPrise.json.json is damaged (not valid JSON)");
  BarracksBuilder& broken = base.Spot("Broken", 100);
  EXPECT_EQ(broken.CurrentPrise(), 100);  // a damaged record is a new spot
  // The damaged file stays available under another name.
  EXPECT_TRUE(std::filesystem::exists(folder.path() / "Broken_BarrackPrise.json.json.corrupt"));
}

}  // namespace
}  // namespace sf
