/*
 * Checks towers, tank turrets and snipers from the real templates in a booted game. TowersTest
 * places a unit, lets it run for half a second and reads the kill counts from GameStatistic before
 * and after a fall. ExpectCollapsed is the shared check for a fallen tower, whether damage or the
 * ram brought it down. SniperTest adds one armed sniper with a target and measures its aim,
 * freeze, shot and reload from the moment it begins to aim.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/graphics/line_renderer.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/shape_colliders.h"
#include "game/ads/game_statistic.h"
#include "game/combat/battering_ram.h"
#include "game/combat/live.h"
#include "game/combat/projectile.h"
#include "game/combat/shoot_point.h"
#include "game/combat/sniper_tank.h"
#include "game/combat/targets_detector.h"
#include "game/combat/tower.h"
#include "game/combat/tower_rotate.h"
#include "game/content/unit_names.h"
#include "tests/game/combat/combat_stand_ins.h"
#include "tests/game/game_harness.h"

namespace sf::testing {
namespace {

// Towers, snipers and turrets of the real templates on the fixture level, far from the
// player's tank.
struct TowersTest : ::testing::Test {
  void SetUp() override {
    // At 0.01 s a frame, the 0.05 s tolerance on the sniper's times is five frames.
    game.options().frameDt = 0.01;
    game.BootToGame();
    statistic = GameStatistic::Instance();
    // A fatal failure in SetUp keeps the test body from running, so the tests use the pointer
    // without checking it.
    ASSERT_NE(statistic, nullptr);
  }
  template <class U>
  U& Place(const char* name, Vec3 at) {
    GameObject* go = game.world().Instantiate(name, nullptr, at, kIdentity);
    EXPECT_NE(go, nullptr) << name;
    // This is real play time, in which the unit starts up and can react to what is already there.
    // A test that times a reaction therefore adds the target afterwards.
    game.Seconds(0.5);
    return *go->GetComponent<U>();
  }
  // A friendly body the enemies see and shoot at, too tough to die of it.
  Live& Target(const char* name, Vec3 at) {
    return StandInBody(game.world(), name, FractionSide::Friend, at, 100000);
  }
  std::vector<Projectile*> Flying() {
    std::vector<Projectile*> out;
    // The world also holds projectiles that are not flying, so the search result has to be
    // filtered.
    for (Projectile* p : game.world().FindObjectsOfType<Projectile>())
      if (p->InFlight()) out.push_back(p);
    return out;
  }
  // Heading in degrees about the vertical axis: 0 along +z and 90 along +x. A forward of (1, 0, 0)
  // gives atan2(1, 0) = 1.5708, times 57.29578 = 90. The result runs from -180 to 180, so headings
  // close to 180 can't be compared by plain difference.
  static float Yaw(const Transform& t) {
    const Vec3 f = t.forward();
    return std::atan2(f.x, f.z) * 57.29578f;
  }

  GameHarness game;
  GameStatistic* statistic = nullptr;
};

// Fallen: every piece loose and solid, the hit box gone, the gunner dead, one tower counted.
void ExpectCollapsed(const Tower& tower, int towersBefore, const GameStatistic& statistic) {
  EXPECT_TRUE(tower.IsCollapsed());
  // The ASSERTs here leave only this function, not the calling test. An empty list would let the
  // loops below pass without checking a piece.
  ASSERT_FALSE(tower.rbs.empty());
  for (const auto& rb : tower.rbs) EXPECT_FALSE(rb->isKinematic()) << rb->name();
  for (const auto& mesh : tower.meshes) EXPECT_TRUE(mesh->enabled()) << mesh->name();
  EXPECT_FALSE(tower.GetComponent<BoxCollider>()->enabled());
  ASSERT_TRUE(tower.bot);
  EXPECT_FALSE(tower.bot->IsAlive());
  // Exactly one more, so the caller has to read towersBefore with no other tower falling in
  // between.
  EXPECT_EQ(statistic.TowerDied(), towersBefore + 1);
}

TEST_F(TowersTest, AStandingTowerHoldsItsPiecesAndItsGunnerOnTop) {
  auto& tower = Place<Tower>(unit_names::ENEMY_TOWER, {0, 0, 25});
  EXPECT_EQ(tower.GetLive()->Health(), tower.towerData->healthPoints);
  EXPECT_EQ(tower.GetLive()->Side(), FractionSide::Enemy);
  EXPECT_GE(tower.rbs.size(), 4u);
  EXPECT_EQ(tower.meshes.size(), tower.rbs.size());
  for (const auto& rb : tower.rbs) EXPECT_TRUE(rb->isKinematic());
  // While the tower stands, its box is on and the meshes of the pieces are off; the fall swaps the
  // two.
  for (const auto& mesh : tower.meshes) EXPECT_FALSE(mesh->enabled());
  EXPECT_TRUE(tower.GetComponent<BoxCollider>()->enabled());
  ASSERT_TRUE(tower.bot);
  EXPECT_TRUE(tower.bot->IsAlive());
  EXPECT_EQ(tower.bot->live()->Side(), FractionSide::Enemy);
  EXPECT_TRUE(tower.bot->TriggerArea());
  EXPECT_TRUE(tower.bot->Weapon());
  // Up there, not pulled down to the ground by its navigation agent.
  game.Seconds(1);
  EXPECT_GT(tower.bot->transform().position().y, 5);
  EXPECT_FALSE(tower.IsCollapsed());
}

TEST_F(TowersTest, OneHitFromTenToMinusFiveCollapsesItOnceAndKillsTheGunner) {
  auto& tower = Place<Tower>(unit_names::ENEMY_TOWER, {0, 0, 25});
  const int towersBefore = statistic->TowerDied();
  // Read while the tower stands, to measure how far its last piece has dropped three seconds
  // later.
  const float top = tower.rbs.back()->transform().position().y;
  tower.GetLive()->SetHealth(10);
  // 10 less 15 is kept as -5 and not clamped, so a collapse that waited for exactly 0 would be
  // missed.
  tower.GetLive()->GetDamage(15);
  EXPECT_EQ(tower.GetLive()->Health(), -5);
  ExpectCollapsed(tower, towersBefore, *statistic);
  // Dead already: more damage and a ram change no count.
  tower.GetLive()->GetDamage(20);
  tower.GetSmash();
  EXPECT_EQ(statistic->TowerDied(), towersBefore + 1);
  // The pieces fall under physics.
  game.Seconds(3);
  EXPECT_LT(tower.rbs.back()->transform().position().y, top - 2);
}

TEST_F(TowersTest, AGunnerShotDownFirstIsNotKilledAgainWhenItsTowerFalls) {
  auto& tower = Place<Tower>(unit_names::ENEMY_TOWER, {0, 0, 25});
  const int soldiersBefore = statistic->StickmanDied();
  tower.bot->live()->GetDamage(1000);
  EXPECT_EQ(statistic->StickmanDied(), soldiersBefore + 1);
  EXPECT_FALSE(tower.IsCollapsed());  // the tower stands without its gunner
  const int towersBefore = statistic->TowerDied();
  tower.GetLive()->GetDamage(1000);
  ExpectCollapsed(tower, towersBefore, *statistic);
  // The soldier count stays where the gunner's own death put it: the fall adds a tower and no
  // second soldier.
  EXPECT_EQ(statistic->StickmanDied(), soldiersBefore + 1);
}

TEST_F(TowersTest, TheRamSmashesAStandingTowerOnce) {
  auto& tower = Place<Tower>(unit_names::ENEMY_TOWER, {0, 0, 25});
  const int towersBefore = statistic->TowerDied();
  GameObject& ram = game.world().CreateObject("Ram");
  ram.transform().SetPosition({0, 0.5f, 15});
  // Kinematic, so the ram stays where the test puts it without falling. Its volume is a trigger,
  // so it reports an overlap and does not push the tower's pieces.
  ram.AddComponent<Rigidbody>().SetKinematic(true);
  auto& volume = ram.AddComponent<BoxCollider>();
  volume.SetSize({2, 1, 1});
  volume.SetTrigger(true);
  ram.AddComponent<BatteringRam>();
  game.Frames(2);
  EXPECT_FALSE(tower.IsCollapsed());
  // The volume is 1 m deep: at z = 15 it covers 14.5 to 15.5, well short of the tower at 25, and
  // here it covers 23 to 24.
  ram.transform().SetPosition({0, 0.5f, 23.5f});  // into the tower's foot
  game.Frames(3);
  EXPECT_TRUE(tower.GetLive()->IsDead());
  ExpectCollapsed(tower, towersBefore, *statistic);
  // Backing out and driving in again makes a second contact, which must not count the tower twice.
  ram.transform().SetPosition({0, 0.5f, 15});
  game.Frames(3);
  ram.transform().SetPosition({0, 0.5f, 24});
  game.Frames(3);
  EXPECT_EQ(statistic->TowerDied(), towersBefore + 1);
}

TEST_F(TowersTest, ATurretTurnsToTheNearestTargetAndBackToTheHull) {
  auto& tank = Place<VehicleUnit>(unit_names::ENEMY_TANK, {0, 0, 25});
  TowerRotate* turret = tank.GetComponentInChildren<TowerRotate>(true);
  ASSERT_NE(turret, nullptr);
  // The turret reads the same detector that the tank answers with, so the two can't disagree about
  // the targets.
  ASSERT_EQ(turret->targetsDetector.Get(), tank.TriggerArea());
  EXPECT_EQ(turret->bodyRotation.Get(), &tank.gameObject());
  EXPECT_NEAR(Yaw(turret->transform()), Yaw(tank.transform()), 0.5f);

  // East and nearer, north and farther: it turns east.
  Live& east = Target("East", {6, 0, 25});
  Target("North", {0, 0, 34});
  game.Seconds(0.8);
  const Vec3 toEast = east.Transform().position() - turret->transform().position();
  EXPECT_NEAR(glm::distance(turret->Direction(), toEast), 0, 0.01f);
  EXPECT_NEAR(Yaw(turret->transform()), std::atan2(toEast.x, toEast.z) * 57.29578f, 1);
  // The line above measures from the turret's own place and allows 1 degree. East is at 90 as seen
  // from the hull's centre, so this looser check allows for the turret's offset.
  EXPECT_NEAR(Yaw(turret->transform()), 90, 6);
  // The nearer one goes: on to the other.
  game.world().Destroy(east.gameObject());
  game.Seconds(0.5);
  EXPECT_NEAR(Yaw(turret->transform()), 0, 3);
  // None left: back to wherever the hull points.
  for (Live* live : game.world().FindObjectsOfType<Live>())
    if (live->gameObject().name() == "North") game.world().Destroy(live->gameObject());
  game.Frames(1);
  // The hull has pointed to 0 until now, which is also where North was. Without this turn, a
  // turret that stayed put would look as if it had gone back to the hull.
  tank.transform().SetRotation(Euler(0, -120, 0));
  game.Seconds(0.5);
  EXPECT_FALSE(tank.TriggerArea()->IsHasTarget());
  EXPECT_NEAR(Yaw(turret->transform()), -120, 3);
}

// A sniper that aims 2 s, holds its aim 0.5 s and reloads 3 s, with one target 10 m ahead.
struct SniperTest : TowersTest {
  void SetUp() override {
    TowersTest::SetUp();
    Arm();
  }
  // Kept apart from SetUp so that a test can arm a second sniper. The sniper is placed before its
  // target, as the half second in Place would otherwise already be spent aiming.
  void Arm() {
    sniper = &Place<SniperTank>(unit_names::ENEMY_SNIPER, {0, 0, 25});
    // The test's times go into a copy, which leaves the data the sniper came with unchanged.
    auto data = std::make_shared<NPCData>(sniper->Data());
    data->aimTime = 2;
    data->freezeTime = 0.5f;
    data->cooldownTime = 3;
    sniper->botData = data;
    ASSERT_FALSE(sniper->IsLaserShown());
    target = &Target("Target", {0, 0, 15});
    ASSERT_TRUE(
        game.StepUntil([&] { return sniper->States() == CharacterStates::AimOnTarget; }, 0.5));
    // Taken on the frame in which the aiming shows, as the zero point for SinceAim.
    aimStart = game.world().clock().time();
  }
  // Stops on the frame in which a projectile is first seen flying, so SinceAim read right after it
  // gives the time of the shot. It gives false if the seconds run out, and true at once if one is
  // already in the air.
  bool Fires(double seconds) {
    return game.StepUntil([&] { return !Flying().empty(); }, seconds);
  }
  double SinceAim() { return game.world().clock().time() - aimStart; }

  SniperTank* sniper = nullptr;
  Live* target = nullptr;
  double aimStart = 0;
};

TEST_F(SniperTest, ATargetThatWalksOutWhileItAimsLeavesItIdleWithTheLaserOffAndNoShot) {
  EXPECT_TRUE(sniper->IsLaserShown());
  game.Seconds(1);
  EXPECT_EQ(sniper->States(), CharacterStates::AimOnTarget);
  EXPECT_EQ(sniper->TargetPos(), target->transform().position());
  const LineRenderer* laser = sniper->lineRenderer.Get();
  ASSERT_EQ(laser->positionCount(), 2u);
  EXPECT_EQ(laser->WorldPosition(0), sniper->shootPoint->transform().position());
  EXPECT_EQ(laser->WorldPosition(1), target->transform().position());
  target->transform().SetPosition({0, 0, -10});  // 35 m off: out of its sight
  game.Frames(3);
  EXPECT_EQ(sniper->States(), CharacterStates::Idle);
  EXPECT_FALSE(sniper->IsLaserShown());
  // One second of aiming has passed, so three more go well beyond the 2.5 s at which the shot
  // would have come.
  EXPECT_FALSE(Fires(3));
  EXPECT_EQ(target->Health(), 100000);
}

TEST_F(SniperTest, ATargetKilledInTheFreezeStillDrawsTheShotToTheFrozenPoint) {
  // 2.1 s is past the 2 s of aiming and inside the 0.5 s freeze, so the point read next is the
  // frozen one.
  game.Seconds(2.1);
  const Vec3 frozen = sniper->TargetPos();
  EXPECT_EQ(frozen, target->transform().position());
  target->SetHealth(0);
  ASSERT_TRUE(Fires(1));
  EXPECT_NEAR(SinceAim(), 2.5, 0.05);
  const auto shots = Flying();
  ASSERT_EQ(shots.size(), 1u);
  EXPECT_EQ(shots[0]->Target(), frozen);
  EXPECT_EQ(shots[0]->TargetType(), FractionSide::Friend);
  EXPECT_EQ(shots[0]->DamagePoints(), sniper->Data().damagePoints);
  EXPECT_EQ(sniper->States(), CharacterStates::Cooldown);
  EXPECT_TRUE(sniper->IsLaserShown());  // left on after the shot
  // The shot came at about 2.5 s and the reload takes 3 s: after 2.9 s it still runs, and 0.2 s
  // later it is over.
  game.Seconds(2.9);
  EXPECT_EQ(sniper->States(), CharacterStates::Cooldown);
  game.Seconds(0.2);
  EXPECT_EQ(sniper->States(), CharacterStates::Idle);
}

TEST_F(SniperTest, ReloadedItAimsAgainAtATargetStillThere) {
  ASSERT_TRUE(Fires(3));
  EXPECT_NEAR(SinceAim(), 2.5, 0.05);
  ASSERT_TRUE(
      game.StepUntil([&] { return sniper->States() == CharacterStates::AimOnTarget; }, 3.5));
  // 2 s of aim, 0.5 s of freeze and 3 s of reload make 5.5 s from the first aim to the next.
  EXPECT_NEAR(SinceAim(), 5.5, 0.05);
}

TEST_F(SniperTest, KilledWhileItAimsOrHoldsItsAimItNeverFires) {
  // 1.0 s falls in the aiming and 2.2 s in the freeze between 2 and 2.5 s.
  for (const double killedAt : {1.0, 2.2}) {
    SCOPED_TRACE(killedAt);
    // The first round uses the pair from SetUp; only the second needs a new one.
    if (killedAt > 1.5) Arm();
    game.Seconds(killedAt);
    sniper->live()->SetHealth(0);
    EXPECT_FALSE(sniper->IsLaserShown());
    EXPECT_FALSE(Fires(3));
    // Both go before the next round, which places its own pair at the same spots.
    game.world().Destroy(sniper->gameObject());
    game.world().Destroy(target->gameObject());
    game.Frames(1);
  }
}

}  // namespace
}  // namespace sf::testing
