#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "engine/audio/audio.h"
#include "engine/audio/null_audio_backend.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"
#include "engine/pool/object_pools.h"
#include "engine/storage/storage.h"
#include "engine/ui/fixed_joystick.h"
#include "game/camera/camera_target.h"
#include "game/economy/barrack_upgrader.h"
#include "game/economy/barracks_builder.h"
#include "game/economy/coin_wallet.h"
#include "game/economy/loot.h"
#include "game/economy/pay_in.h"
#include "game/economy/unit_factory.h"
#include "game/level/levels_manager.h"
#include "game/player/player_mover.h"
#include "game/templates/base_scene.h"
#include "tests/game/base_play_harness.h"

namespace sf {
namespace {

using testing::ScriptedRun;
using testing::Stick;
using testing::Tap;

// The shipped first level: pickups in front of the start, two build spots, the tour.
struct BaseEconomyTest : ::testing::Test {
  testing::GameHarness h;

  void SetUp() override {
    h.options().contentFolder = STEELFRONT_SOURCE_DIR "/data";
    Boot();
  }
  void Boot(bool restart = false) {
    if (restart)
      h.Restart();
    else
      h.BootToGame();
    ASSERT_TRUE(h.StepUntil([] { return !CameraTarget::Instance()->ShowingTarget(); }, 20))
        << "tour never ended";
  }
  CoinWallet& Wallet() { return *CoinWallet::Instance(); }
  BarracksBuilder* Spot(const std::string& name) {
    for (BarracksBuilder* b : h.world().FindObjectsOfType<BarracksBuilder>())
      if (b->barrackName == name) return b;
    return nullptr;
  }
  // Drives the tank onto a spot's centre and lets it stand there.
  void StandOn(BarracksBuilder& spot, double seconds) {
    PlayerMover::Instance()->transform().SetPosition(spot.transform().position());
    h.Seconds(seconds);
  }
  void LeaveSpot() {
    PlayerMover::Instance()->transform().SetPosition(
        PlayerMover::Instance()->transform().position() + Vec3(0, 0, -15));
    h.Frames(3);
  }
};

TEST_F(BaseEconomyTest, DrivingThroughPickupsCollectsThemOneCoinEach) {
  EXPECT_EQ(Wallet().Coins(), 0);
  ScriptedRun run(h, Stick(0, 0, 1) + Stick(1.5, 0, 0));
  run.Until(3);
  // The collector's path takes the three middle pickups of both rows.
  EXPECT_EQ(Wallet().Coins(), 6);
  EXPECT_EQ(h.world().Get<Storage>().prefs().GetInt("Coins"), 6);
  EXPECT_EQ(h.world().FindObjectsOfType<Loot>().size(), 8u);  // the rest still lie there
  auto* sound = dynamic_cast<NullAudioBackend*>(&h.world().Get<Audio>().backend());
  ASSERT_NE(sound, nullptr);
  EXPECT_EQ(std::count_if(sound->plays().begin(), sound->plays().end(),
                          [](const auto& p) { return p.clip == "coin"; }),
            6);  // one pickup sound per coin
}

TEST_F(BaseEconomyTest, PickupsLyingOnTheFloorCostNoPhysicsWorkUntilTheCollectorComes) {
  h.Seconds(3);
  const std::vector<Loot*> lying = h.world().FindObjectsOfType<Loot>();
  ASSERT_FALSE(lying.empty());
  for (Loot* loot : lying) EXPECT_TRUE(loot->Rb()->IsSleeping());
  PhysicsWorld& physics = h.world().Get<PhysicsWorld>();
  h.Seconds(0.1);
  const size_t withPickups = physics.pairTests();
  for (Loot* loot : lying) loot->gameObject().SetActive(false);
  h.Seconds(0.1);
  EXPECT_EQ(physics.pairTests(), withPickups);
}

// Dropped as a dying enemy drops it, thrown up and sideways, a pickup comes to lie near where
// it fell instead of rolling on across the field.
TEST_F(BaseEconomyTest, APickupThrownSidewaysComesToRestNearWhereItFell) {
  const Vec3 from(20, 0.5f, -40);
  GameObject* coin =
      h.world().FindObjectOfType<ObjectPools>()->Take(base_scene::LOOT_TEMPLATE, from, kIdentity);
  ASSERT_NE(coin, nullptr);
  Loot* loot = coin->GetComponent<Loot>();
  loot->Rb()->AddForce(Vec3(3, 4, 2), ForceMode::VelocityChange);
  h.Seconds(6);
  const Vec3 at = coin->transform().position();
  EXPECT_LT(glm::length(Vec2(at.x - from.x, at.z - from.z)), 10)
      << "rolled to " << at.x << ", " << at.z;
  EXPECT_TRUE(loot->Rb()->IsSleeping());
}

TEST_F(BaseEconomyTest, CheatButtonAndSpotPayInEndExactlyAtThePriceAndLastAcrossRestarts) {
  ScriptedRun run(h, Tap(0, "CheatButton"));
  run.Until(0.1);
  ASSERT_EQ(Wallet().Coins(), 10000);

  BarracksBuilder* infantry = Spot("Level1_Infantry");
  ASSERT_NE(infantry, nullptr);
  StandOn(*infantry, 2);  // ten coins, one a frame
  EXPECT_TRUE(infantry->IsBuilded());
  EXPECT_EQ(infantry->CurrentPrise(), 0);
  EXPECT_EQ(Wallet().Coins(), 10000 - 10);
  EXPECT_TRUE(infantry->factory->activeInHierarchy());
  LeaveSpot();

  Wallet().GetCoinFromStorage(Wallet().Coins() - 100);
  BarracksBuilder* tanks = Spot("Level1_Tanks");
  StandOn(*tanks, 3);
  EXPECT_EQ(Wallet().Coins(), 0);
  EXPECT_EQ(tanks->CurrentPrise(), 50);  // partly paid
  LeaveSpot();

  // The same level again (scene reload), then a new process on the same data.
  for (bool process : {false, true}) {
    if (process) {
      Boot(true);
    } else {
      LevelsManager::Instance()->RestartLevel(false);
      ASSERT_TRUE(h.StepUntilReloaded());
    }
    EXPECT_EQ(Wallet().Coins(), 0);
    ASSERT_NE(Spot("Level1_Infantry"), nullptr);
    EXPECT_TRUE(Spot("Level1_Infantry")->IsBuilded());
    EXPECT_TRUE(Spot("Level1_Infantry")->factory->activeInHierarchy());
    EXPECT_EQ(Spot("Level1_Tanks")->CurrentPrise(), 50);
    EXPECT_FALSE(Spot("Level1_Tanks")->IsBuilded());
  }
  EXPECT_TRUE(h.log().Contains("Level1_Infantry_BarrackPrise.json isBuilded: true"));
  EXPECT_TRUE(h.log().Contains("Level1_Tanks_BarrackPrise.json isBuilded: false"));
}

TEST_F(BaseEconomyTest, StandingOnASpotPaysOneRampStepAFrame) {
  Wallet().AddCoinToStorage(10000);
  BarracksBuilder* tanks = Spot("Level1_Tanks");
  ASSERT_NE(tanks, nullptr);
  std::vector<int32_t> expected;
  PayInRamp ramp;
  for (int32_t left = tanks->CurrentPrise(); left > 0; left -= expected.back())
    expected.push_back(ramp.NextTake(left, Wallet().Coins()));

  PlayerMover::Instance()->transform().SetPosition(tanks->transform().position());
  std::vector<int32_t> taken;  // per frame, from the first paying frame on
  int32_t before = Wallet().Coins();
  for (int frame = 0; frame < 400; ++frame) {
    h.Frames(1);
    if (tanks->IsBuilded()) break;  // the frame after the last take
    if (Wallet().Coins() != before || !taken.empty()) taken.push_back(before - Wallet().Coins());
    before = Wallet().Coins();
  }
  EXPECT_TRUE(tanks->IsBuilded());
  EXPECT_EQ(taken, expected);
}

TEST_F(BaseEconomyTest, ABuiltBarrackStopsTheTank) {
  Wallet().AddCoinToStorage(100);
  BarracksBuilder* infantry = Spot("Level1_Infantry");
  ASSERT_NE(infantry, nullptr);
  StandOn(*infantry, 1);
  ASSERT_TRUE(infantry->IsBuilded());
  // From the spot straight at the building, which stands 6 m behind it and is 4 m deep.
  const float buildingFront = infantry->factory->transform().position().z - 2;
  ScriptedRun run(h, Stick(0, 0, 1) + Stick(3, 0, 0));
  // Looked at before the barrack's first soldier walks out to the slots the tank stands on.
  run.Until(1.2);
  EXPECT_EQ(PlayerMover::Instance()->Velocity(), Vec3(0));
  EXPECT_LT(PlayerMover::Instance()->transform().position().z, buildingFront - 1.7f);
}

TEST_F(BaseEconomyTest, AStopOnABuiltBarracksUpgradeSpotPaysItsNextLevel) {
  Wallet().AddCoinToStorage(1000);
  BarracksBuilder* infantry = Spot("Level1_Infantry");
  ASSERT_NE(infantry, nullptr);
  StandOn(*infantry, 1);
  ASSERT_TRUE(infantry->IsBuilded());
  BarrackUpgrader& upgrader = *infantry->GetComponentInParent<UnitFactory>()->upgrader;
  PlayerMover::Instance()->transform().SetPosition(upgrader.transform().position());
  ASSERT_TRUE(h.StepUntil([&] { return upgrader.GetBarrackStats().level == 2; }, 5));
  EXPECT_EQ(Wallet().Coins(), 1000 - 10 - 100);
  LeaveSpot();
  EXPECT_FALSE(upgrader.InBuildProgress());
}

TEST_F(BaseEconomyTest, BuildingTourIsShownOnce) {
  EXPECT_EQ(h.world().Get<Storage>().prefs().GetInt("ShowBuildings"), 1);
  Boot(true);
  // A restart starts with the stick on: no tour took it away.
  EXPECT_TRUE(h.world().FindObjectOfType<FixedJoystick>()->inputEnabled());
  EXPECT_FALSE(CameraTarget::Instance()->ShowingTarget());
}

}  // namespace
}  // namespace sf
