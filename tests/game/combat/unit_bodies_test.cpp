#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "engine/anim/animator.h"
#include "engine/audio/audio.h"
#include "engine/audio/null_audio_backend.h"
#include "engine/graphics/mesh_renderer.h"
#include "engine/graphics/particle_system.h"
#include "engine/nav/nav_agent.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/shape_colliders.h"
#include "engine/pool/object_pools.h"
#include "game/ads/game_statistic.h"
#include "game/combat/battering_ram.h"
#include "game/combat/death_effects.h"
#include "game/combat/live.h"
#include "game/combat/material_swapper.h"
#include "game/combat/mlrs.h"
#include "game/combat/particle_handler.h"
#include "game/combat/projectile.h"
#include "game/combat/ragdoll_controller.h"
#include "game/combat/stats_handler.h"
#include "game/combat/stickman_unit.h"
#include "game/combat/targets_detector.h"
#include "game/combat/vehicle_unit.h"
#include "game/content/unit_names.h"
#include "game/core/pause_manager.h"
#include "game/economy/loot.h"
#include "tests/game/combat/combat_stand_ins.h"
#include "tests/game/game_harness.h"

namespace sf::testing {
namespace {

// Units of the real templates on the fixture level, far from the player's tank.
struct UnitBodiesTest : ::testing::Test {
  void SetUp() override {
    // Frames of 0.01 s, so that even the shortest wait here, 0.05 s, spans several of them.
    game.options().frameDt = 0.01;
    game.BootToGame();
    pools = game.world().FindObjectOfType<ObjectPools>();
    statistic = GameStatistic::Instance();
    ASSERT_NE(pools, nullptr);
    ASSERT_NE(statistic, nullptr);
  }
  template <class U>
  U& Place(const char* name, Vec3 at) {
    GameObject* go = game.world().Instantiate(name, nullptr, at, kIdentity);
    EXPECT_NE(go, nullptr) << name;
    game.Seconds(0.5);  // started, and the flicker of its start health is over
    return *go->GetComponent<U>();
  }
  // An army unit as its barrack makes it: from its pool, bound to the barrack's statistics.
  template <class U>
  U& Produce(const char* pool, Vec3 at) {
    U* unit = pools->Take<U>(pool, at, kIdentity);
    EXPECT_NE(unit, nullptr) << pool;
    // Made by the first call in a test and shared by the later ones; each call seeds it anew from
    // its own unit.
    if (!barrack) barrack = &game.world().CreateObject("Barrack").AddComponent<StandInBarrack>();
    barrack->SeedFrom(unit->Data());
    // The order is seed, bind, load: the barrack needs its figures before the unit is bound to it,
    // and the unit has to be bound before it loads. The check below that it is alive catches a
    // unit left without health.
    unit->template GetComponent<StatsHandler>()->SetUpgrader(*barrack);
    unit->LoadStats();
    game.Seconds(0.5);
    EXPECT_FALSE(unit->live()->IsDead()) << pool;
    return *unit;
  }
  // Items out of the pool now: with 5 in total and 3 available the answer is 2. It stays right
  // when the pool grows, as both numbers are read afresh.
  size_t Taken(const char* pool) { return pools->totalCount(pool) - pools->availableCount(pool); }
  std::vector<GameObject*> Active(const char* pool) {
    std::vector<GameObject*> out;
    // Only direct children of the pools object are searched, so an item that now hangs on another
    // object, as a wreck's fire does, is not found here.
    for (Transform* child : pools->transform().children())
      if (child->gameObject().activeSelf() && child->gameObject().name() == pool)
        out.push_back(&child->gameObject());
    return out;
  }
  size_t Plays(const std::string& clip) {
    // The cast is unchecked and holds only while the harness runs on the null audio backend, which
    // keeps the list of plays.
    auto& backend = static_cast<NullAudioBackend&>(game.world().Get<Audio>().backend());
    return static_cast<size_t>(std::count_if(backend.plays().begin(), backend.plays().end(),
                                             [&](const auto& p) { return p.clip == clip; }));
  }
  // True also for a swapper with no renderers, and so is ShowsNone. A test that relies on either
  // should first make sure that there are renderers.
  static bool ShowsOnly(const RendererMatSwapper& swapper, const MaterialRef& material) {
    return std::all_of(swapper.meshRenderers.begin(), swapper.meshRenderers.end(),
                       [&](const auto& r) { return r->material() == material; });
  }
  static bool ShowsNone(const RendererMatSwapper& swapper, const MaterialRef& material) {
    return std::none_of(swapper.meshRenderers.begin(), swapper.meshRenderers.end(),
                        [&](const auto& r) { return r->material() == material; });
  }

  GameHarness game;
  ObjectPools* pools = nullptr;
  GameStatistic* statistic = nullptr;
  StandInBarrack* barrack = nullptr;
};

TEST_F(UnitBodiesTest, TwoHitsAPartShowTheHitLookUntilAFlickerAfterTheSecond) {
  auto& soldier = Place<StickmanUnit>(unit_names::ENEMY_SOLDIER, {0, 0, 25});
  auto& swapper = *soldier.GetComponent<StickmanMatSwapper>();
  // With an empty list both looks would pass at once, so the count is checked before they are
  // used.
  ASSERT_GT(swapper.meshRenderers.size(), 10u);
  ASSERT_TRUE(ShowsNone(swapper, swapper.hittedMaterial));
  soldier.live()->GetDamage(1);
  EXPECT_TRUE(ShowsOnly(swapper, swapper.hittedMaterial));
  // The second hit comes 0.1 s after the first. The look is checked 0.12 s after the second, which
  // is 0.22 s after the first, and must be gone 0.17 s after the second. A flicker still timed
  // from the first hit would have ended by the middle check.
  game.Seconds(0.1);
  soldier.live()->GetDamage(1);
  game.Seconds(0.12);  // past the first hit's flicker: the second one restarted it
  EXPECT_TRUE(ShowsOnly(swapper, swapper.hittedMaterial));
  game.Seconds(0.05);
  EXPECT_TRUE(ShowsNone(swapper, swapper.hittedMaterial));

  // Dead, a hit shows nothing: the dead look stays.
  soldier.live()->SetHealth(0);
  EXPECT_TRUE(ShowsOnly(swapper, swapper.deadMaterial));
  soldier.live()->GetDamage(5);
  game.Seconds(0.05);
  EXPECT_TRUE(ShowsOnly(swapper, swapper.deadMaterial));
}

TEST_F(UnitBodiesTest, ASplashKillThrowsTheFreshRagdollUpAndAwayFromTheBlast) {
  auto& near = Place<StickmanUnit>(unit_names::ENEMY_SOLDIER, {1, 0, 25});
  auto& edge = Place<StickmanUnit>(unit_names::ENEMY_SOLDIER, {-3, 0, 25});
  auto& survivor = Place<StickmanUnit>(unit_names::ENEMY_SOLDIER, {0, 0, 28});
  // Enough health to outlive the splash, so that a living soldier in range can be compared with
  // the two that die.
  survivor.live()->SetHealth(1000);
  const int soldiersBefore = statistic->StickmanDied();
  // A friendly rocket into the ground between them; its splash reaches all three.
  auto* rocket = pools->Take<Projectile>("Rocket", {0, 1, 15}, kIdentity);
  ASSERT_NE(rocket, nullptr);
  struct Seen {
    Vec3 velocity, offset;
    bool ragdoll = false;
  };
  Seen seen[3];
  StickmanUnit* soldiers[3] = {&near, &edge, &survivor};
  // The velocities are read inside the collision event, before gravity and contacts can change
  // them. The first two soldiers must already be ragdolls at this point, so the splash has to do
  // its damage before the event is raised.
  rocket->OnProjectileCollided.Subscribe([&](Projectile& p) {
    for (int i = 0; i < 3; ++i) {
      Rigidbody* centre = soldiers[i]->GetComponentInChildren<RagdollController>(true)->MainRb();
      seen[i] = {centre->velocity(), soldiers[i]->transform().position() - p.transform().position(),
                 !centre->isKinematic()};
    }
  });
  rocket->SetupProjectile({0, 0, 25}, FractionSide::Enemy, "Rocket", 500);
  ASSERT_TRUE(game.StepUntil([&] { return near.live()->IsDead(); }, 3));
  EXPECT_EQ(statistic->StickmanDied(), soldiersBefore + 2);
  for (int i = 0; i < 2; ++i) {
    EXPECT_TRUE(seen[i].ragdoll) << i;
    // 45 straight up plus ten times the offset from the blast to the soldier. An offset of (1, 0,
    // 0) gives (10, 45, 0), and one of (-3, 0, 0) gives (-30, 45, 0).
    const Vec3 expected = Vec3(0, 45, 0) + 10.f * seen[i].offset;
    EXPECT_NEAR(glm::distance(seen[i].velocity, expected), 0, 0.01f) << i;
    EXPECT_FALSE(soldiers[i]->GetComponent<CapsuleCollider>()->enabled()) << i;
    EXPECT_FALSE(soldiers[i]->TriggerArea()->isActiveAndEnabled()) << i;
  }
  // Not normalised: the soldier at the edge flies off three times as fast sideways.
  EXPECT_NEAR(seen[1].velocity.x, -3 * seen[0].velocity.x, 0.05f);
  // A living soldier's bodies are kinematic: the push does not show on it.
  EXPECT_FALSE(seen[2].ragdoll);
  EXPECT_EQ(seen[2].velocity, Vec3(0));
  game.Seconds(0.5);
  // Half a second later the body has to be well off the ground, so the push really moved it and
  // did not only set a number.
  EXPECT_GT(
      near.GetComponentInChildren<RagdollController>(true)->MainRb()->transform().position().y,
      1.5f);
}

TEST_F(UnitBodiesTest, AnOrdinaryDeathVanishesInAPuffAtTheRagdollThreeSecondsLater) {
  auto& soldier = Place<StickmanUnit>(unit_names::ENEMY_SOLDIER, {0, 0, 25});
  const size_t poofs = Taken(unit_names::DEATH_POOF);
  // Reports zero health straight to the unit, so the death runs without a hit or a blast to throw
  // the body.
  soldier.OnHealthChanged(0);
  EXPECT_FALSE(soldier.GetComponent<Animator>()->enabled());
  // 2.9 s is just short of the three seconds, and the 0.15 s further down goes just past them, so
  // the moment is pinned from both sides.
  game.Seconds(2.9);
  EXPECT_TRUE(soldier.gameObject().activeSelf());
  EXPECT_EQ(Taken(unit_names::DEATH_POOF), poofs);
  // Read shortly before the end, because the ragdoll can come to lie away from the unit's own
  // position. The 0.5 m allowed below covers what it still moves until the puff.
  const Vec3 centre =
      soldier.GetComponentInChildren<RagdollController>(true)->MainRb()->transform().position();
  game.Seconds(0.15);
  EXPECT_FALSE(soldier.gameObject().activeSelf());
  const auto puffs = Active(unit_names::DEATH_POOF);
  ASSERT_EQ(puffs.size(), 1u);
  EXPECT_LT(glm::distance(puffs[0]->transform().position(), centre), 0.5f);
  // The puff goes home when its particles have died.
  EXPECT_TRUE(game.StepUntil([&] { return Taken(unit_names::DEATH_POOF) == poofs; }, 3));
}

TEST_F(UnitBodiesTest, TheRamCrushesASoldierAtOnceWithBloodAndNoPuff) {
  auto& soldier = Place<StickmanUnit>(unit_names::ENEMY_SOLDIER, {0, 0, 25});
  // Three items are due, so the single one found at the end shows that the others were cut off and
  // not that this soldier had only one to give.
  ASSERT_EQ(soldier.Data().lootCount, 3);
  const int soldiersBefore = statistic->StickmanDied();
  const size_t deathSounds = Plays("Soldier Death");
  const size_t loot = Taken("Loot"), poofs = Taken(unit_names::DEATH_POOF);
  // No frame runs between this call and the checks below: the soldier has to be gone and the blood
  // there when it returns.
  soldier.GetSmash();
  EXPECT_FALSE(soldier.gameObject().activeSelf());
  EXPECT_TRUE(soldier.live()->IsDead());
  const auto blood = Active(unit_names::BLOOD_SPLATTER);
  ASSERT_EQ(blood.size(), 1u);
  EXPECT_EQ(blood[0]->transform().position(), soldier.transform().position());
  game.Seconds(1.2);
  EXPECT_TRUE(blood[0]->activeSelf());
  game.Seconds(0.1);
  EXPECT_TRUE(Active(unit_names::BLOOD_SPLATTER).empty());  // home after 1.25 s
  // 4.3 s have now passed since the crush, beyond the three seconds after which an ordinary death
  // makes its puff, so a late one would show in the last check.
  game.Seconds(3);
  EXPECT_EQ(statistic->StickmanDied(), soldiersBefore + 1);
  EXPECT_EQ(Plays("Soldier Death"), deathSounds + 1);
  EXPECT_EQ(Taken("Loot"), loot + 1);  // only the first item, dropped inside the death
  EXPECT_EQ(Taken(unit_names::DEATH_POOF), poofs);
}

TEST_F(UnitBodiesTest, ARamDrivenIntoASoldierAndATankCrushesOnlyTheSoldier) {
  auto& soldier = Place<StickmanUnit>(unit_names::ENEMY_SOLDIER, {-6, 0, 25});
  auto& tank = Place<VehicleUnit>(unit_names::ENEMY_TANK, {6, 0, 25});
  GameObject& ram = game.world().CreateObject("Ram");
  ram.transform().SetPosition({0, 1, 20});
  ram.AddComponent<Rigidbody>().SetKinematic(true);
  auto& volume = ram.AddComponent<BoxCollider>();
  // 16 m wide about x = 0, so it spans -8 to 8 and reaches both the soldier at -6 and the tank at
  // 6 in one move. It is 2 m deep and starts at z = 19 to 21, clear of both.
  volume.SetSize({16, 2, 2});
  volume.SetTrigger(true);
  ram.AddComponent<BatteringRam>();
  game.Frames(2);
  ram.transform().SetPosition({0, 1, 25});
  game.Frames(3);
  EXPECT_FALSE(soldier.gameObject().activeSelf());
  EXPECT_TRUE(soldier.live()->IsDead());
  EXPECT_FALSE(tank.live()->IsDead());
  EXPECT_EQ(Active(unit_names::BLOOD_SPLATTER).size(), 1u);
}

TEST_F(UnitBodiesTest, ArmyUnitsThePoolBuiltLateAndPlacedEnemiesPauseToo) {
  std::vector<BaseBotAI*> units;
  for (int i = 0; i < 5; ++i)  // more than the pool held ready
    units.push_back(&Produce<StickmanUnit>(unit_names::ARMY_SOLDIER, {i * 2.f - 4, 0, 35}));
  units.push_back(&Place<StickmanUnit>(unit_names::ENEMY_SOLDIER, {0, 0, 5}));
  // All six units were made after the game had booted, so the pause must reach more than those
  // present at the start.
  PauseManager::Instance()->SetPause(true);
  for (BaseBotAI* unit : units) EXPECT_TRUE(unit->IsPaused()) << unit->name();
}

TEST_F(UnitBodiesTest, ASupportTanksDeathExplodesAndLeavesItsFireOnTheWreck) {
  GameObject& wreck = game.world().CreateObject("SupportTank");
  // Turned by 90 degrees so that the blast's identity rotation below proves that it does not take
  // over the wreck's.
  wreck.transform().SetPositionAndRotation({4, 0, 20}, Euler(0, 90, 0));
  auto& fx = wreck.AddComponent<DeadFXHandler>();
  fx.deadFXPool = "Explosion";
  fx.fireFX = unit_names::VEHICLE_DEAD;
  game.Frames(1);
  fx.GetDeadFX();
  const auto blasts = Active("Explosion");
  ASSERT_EQ(blasts.size(), 1u);
  EXPECT_EQ(blasts[0]->transform().position(), Vec3(4, 0, 20));
  EXPECT_EQ(blasts[0]->transform().rotation(), kIdentity);
  // Searched under the wreck and not in the pool, since the fire has to hang on the object it
  // burns on.
  const auto fires = wreck.GetComponentsInChildren<ParticleHandler>();
  ASSERT_EQ(fires.size(), 1u);
  EXPECT_LT(glm::distance(fires[0]->transform().position(), Vec3(4, 0, 20)), 1e-4f);
}

TEST_F(UnitBodiesTest, AKilledVehicleStaysAsABurningWreckAndIsCounted) {
  auto& tank = Place<VehicleUnit>(unit_names::ENEMY_TANK, {0, 0, 25});
  auto& swapper = *tank.GetComponent<VehicleMatSwapper>();
  const int vehiclesBefore = statistic->VehicleDied();
  const int soldiersBefore = statistic->StickmanDied();
  tank.OnHealthChanged(0);
  EXPECT_EQ(statistic->VehicleDied(), vehiclesBefore + 1);
  // A vehicle's death must not also count as a soldier's.
  EXPECT_EQ(statistic->StickmanDied(), soldiersBefore);
  EXPECT_TRUE(tank.GetComponent<Rigidbody>()->isKinematic());
  EXPECT_FALSE(tank.GetComponent<BoxCollider>()->enabled());
  EXPECT_FALSE(tank.GetComponent<NavAgent>()->enabled());
  EXPECT_FALSE(tank.TriggerArea()->isActiveAndEnabled());
  EXPECT_TRUE(ShowsOnly(swapper, swapper.deadMaterial));
  // The fire belongs on this child and not on the tank's root, and its parent is compared again
  // after the long wait.
  Transform* body = tank.transform().Find("Body");
  ASSERT_NE(body, nullptr);
  auto fires = body->gameObject().GetComponentsInChildren<ParticleHandler>();
  ASSERT_EQ(fires.size(), 1u);
  EXPECT_EQ(fires[0]->poolName, unit_names::VEHICLE_DEAD);
  EXPECT_EQ(fires[0]->transform().parent(), body);
  // Ten times as long as a dead soldier stays, so a wreck on the same timer, or a fire that burns
  // out, would be noticed.
  game.Seconds(30);
  EXPECT_TRUE(tank.gameObject().activeInHierarchy());
  EXPECT_TRUE(body->gameObject().activeInHierarchy());
  EXPECT_TRUE(fires[0]->gameObject().activeInHierarchy());
  EXPECT_TRUE(fires[0]->Particle()->isPlaying());
  EXPECT_EQ(fires[0]->transform().parent(), body);
}

TEST_F(UnitBodiesTest, EverySoldierAndVehicleOfEitherSideIsCountedOnce) {
  const int soldiers = statistic->StickmanDied(), vehicles = statistic->VehicleDied();
  std::vector<BaseBotAI*> units = {
      // Two rows out of each other's range.
      &Produce<StickmanUnit>(unit_names::ARMY_SOLDIER, {0, 0, 35}),
      &Produce<VehicleUnit>(unit_names::ARMY_TANKS[0], {-12, 0, 35}),
      &Produce<VehicleUnit>(unit_names::ARMY_MLRS, {12, 0, 35}),
      &Place<StickmanUnit>(unit_names::ENEMY_SOLDIER, {-10, 0, 8}),
      &Place<VehicleUnit>(unit_names::ENEMY_TANK, {10, 0, 8}),
  };
  // Each unit ran for at least half a second while the group was put together. This makes sure
  // that none died in that time, which would spoil the sums below.
  EXPECT_EQ(statistic->StickmanDied(), soldiers);
  EXPECT_EQ(statistic->VehicleDied(), vehicles);
  for (BaseBotAI* unit : units) {
    unit->OnHealthChanged(0);
    unit->live()->GetDamage(10);  // a dead body takes more damage: no second count
  }
  // The two soldiers are one of each side. The three vehicles are the two tanks and the rocket
  // artillery, which counts as a vehicle too.
  EXPECT_EQ(statistic->StickmanDied(), soldiers + 2);
  EXPECT_EQ(statistic->VehicleDied(), vehicles + 3);
}

TEST_F(UnitBodiesTest, ProducedUnitsWalkToTheirSlotAndStandThere) {
  std::vector<BaseBotAI*> units = {&Produce<StickmanUnit>(unit_names::ARMY_SOLDIER, {-6, 0, 25}),
                                   &Produce<VehicleUnit>(unit_names::ARMY_TANKS[5], {6, 0, 25})};
  for (BaseBotAI* unit : units) {
    // The slot is 8 m ahead of where the unit stands now, not of where it was made, as it may have
    // shifted in its first half second.
    unit->ChangeDestinationTarget(unit->transform().position() + Vec3(0, 0, 8));
    unit->ChangeState(CharacterStates::Move);
  }
  game.Seconds(0.5);
  for (BaseBotAI* unit : units) {
    const Animator& animator = *unit->GetComponent<Animator>();
    // The animator may still be blending, in which case Move is the next state and not yet the
    // current one.
    EXPECT_TRUE(animator.GetCurrentStateInfo(0).IsName("Move") ||
                animator.GetNextStateInfo(0).IsName("Move"))
        << unit->name();
  }
  // The test never orders a stop: each unit has to go back to Idle by itself once it has arrived.
  ASSERT_TRUE(game.StepUntil(
      [&] {
        return std::all_of(units.begin(), units.end(),
                           [](BaseBotAI* u) { return u->States() == CharacterStates::Idle; });
      },
      6));
  for (BaseBotAI* unit : units)
    EXPECT_LT(glm::distance(unit->transform().position(), unit->Target()), 0.4f) << unit->name();
}

// The unit re-sends its destination every frame, which the agent answers without routing
// again; what other code does to the agent meanwhile must not leave it walking elsewhere or
// standing.
TEST_F(UnitBodiesTest, AMarchingUnitTakesItsTargetBackFromOtherCodeAndAfterAWarp) {
  auto& soldier = Produce<StickmanUnit>(unit_names::ARMY_SOLDIER, {0, 0, 25});
  NavAgent& agent = *soldier.Agent();
  const Vec3 goal = soldier.transform().position() + Vec3(0, 0, 8);
  soldier.ChangeDestinationTarget(goal);
  soldier.ChangeState(CharacterStates::Move);
  game.Frames(1);
  // The agent may settle on a point slightly off the goal, so the later checks compare with the
  // one it really took.
  const Vec3 placed = agent.destination();
  EXPECT_LT(glm::distance(placed, goal), 0.1f);

  // Stands for other code that sends the agent 5 m aside. The unit must win it back within one
  // frame.
  ASSERT_TRUE(agent.SetDestination(soldier.transform().position() + Vec3(5, 0, 0)));
  game.Frames(1);
  EXPECT_EQ(agent.destination(), placed) << "sent elsewhere by other code";

  // The warp leads to where the soldier already is, so nothing moves but the path is dropped. The
  // destination alone might not reveal that, which is why hasPath is checked as well.
  ASSERT_TRUE(agent.Warp(soldier.transform().position()));
  EXPECT_FALSE(agent.hasPath());
  game.Frames(1);
  EXPECT_TRUE(agent.hasPath()) << "warped, the path forgotten";
  EXPECT_EQ(agent.destination(), placed);
  EXPECT_FALSE(agent.isStopped);
}

TEST_F(UnitBodiesTest, ASoldierFiresAtItsAttackAnimationsFiringFrames) {
  auto& enemy = Place<StickmanUnit>(unit_names::ENEMY_SOLDIER, {0, 0, 31});
  // Both sides get so much health that neither falls during the five seconds, which would end the
  // firing early.
  enemy.live()->SetHealth(1000000);
  auto& soldier = Produce<StickmanUnit>(unit_names::ARMY_SOLDIER, {0, 0, 25});
  soldier.live()->SetHealth(1000000);  // it is shot back
  ASSERT_TRUE(game.StepUntil([&] { return soldier.States() == CharacterStates::Attack; }, 1));
  auto& backend = static_cast<NullAudioBackend&>(game.world().Get<Audio>().backend());
  // Forgets the shots from before the attack was seen, so that only the next five seconds are
  // counted.
  backend.ClearPlays();
  game.Seconds(5);
  // The enemy 6 m away fires back, so only shots heard within 1 m of the soldier are taken as its
  // own.
  const auto shots = std::count_if(backend.plays().begin(), backend.plays().end(), [&](auto& p) {
    return p.clip == "Rifle Shot" && glm::distance(p.position, soldier.transform().position()) < 1;
  });
  // Five seconds at one shot a second make five. One more or less is allowed, as the count can
  // start anywhere within an animation.
  EXPECT_GE(shots, 4);  // one a second at attackSpeed 1
  EXPECT_LE(shots, 6);
  EXPECT_LT(enemy.live()->Health(), 1000000);
}

// Each side's detector sees the other side's units and enemy bodies on the default layer, and
// nothing of its own side, the loot or the fallen.
TEST_F(UnitBodiesTest, DetectorsSeeOnlyWhatCanBeTheirTarget) {
  auto& enemy = Place<StickmanUnit>(unit_names::ENEMY_SOLDIER, {0, 0, 31});
  auto& soldier = Produce<StickmanUnit>(unit_names::ARMY_SOLDIER, {0, 0, 25});
  auto& friendNear = Produce<StickmanUnit>(unit_names::ARMY_SOLDIER, {2, 0, 25});
  // Stands 2 m from the soldier, just as the friend on the other side does, so distance can't
  // explain why only one of them is listed.
  Live& plain = StandInBody(game.world(), "Plain", FractionSide::Enemy, {-2, 0, 25}, 1000000);
  for (StickmanUnit* u : {&enemy, &soldier, &friendNear}) u->live()->SetHealth(1000000);
  game.Seconds(0.1);
  auto listed = [](StickmanUnit& u) {
    return u.GetComponentInChildren<TargetsDetector>()->Targets();
  };
  // The comparison includes the order: the enemy was there before the plain body, and in the next
  // line the soldier before its friend.
  EXPECT_EQ(listed(soldier), (std::vector<IAlive*>{enemy.live(), &plain}));
  EXPECT_EQ(listed(enemy), (std::vector<IAlive*>{soldier.live(), friendNear.live()}));
}

// Lock, three salvos of four rockets into the zone, reload, and lock again.
TEST_F(UnitBodiesTest, TheRocketArtilleryLocksFiresIntoTheZoneAndReloads) {
  auto& enemy = Place<StickmanUnit>(unit_names::ENEMY_SOLDIER, {3, 0, 40});
  enemy.live()->SetHealth(1000000);
  auto& mlrs = Produce<MLRS>(unit_names::ARMY_MLRS, {0, 0, 25});
  const NPCData& data = mlrs.Data();
  ASSERT_TRUE(game.StepUntil([&] { return mlrs.IsHasTarget(); }, 2));
  const Vec3 locked = mlrs.LastEnemyPosition();
  EXPECT_EQ(locked, enemy.live()->Transform().position());
  GameObject& zone = *mlrs.attackCanvas;
  EXPECT_TRUE(zone.activeSelf());
  // Without a parent, the marked zone stays on the ground where it was put and does not follow the
  // vehicle.
  EXPECT_EQ(zone.transform().parent(), nullptr);
  EXPECT_EQ(zone.transform().position(), Vec3(locked.x, 0.5f, locked.z));
  // The scale is a tenth of the radius: a radius of 5 would give 0.5.
  EXPECT_EQ(mlrs.attackArea->transform().localScale(), Vec3(data.offsetRadius / 10));
  EXPECT_FLOAT_EQ(mlrs.GetComponent<Animator>()->GetFloat("attackSpeed"), data.attackSpeed);

  // Holds each rocket object once, however often it flies. Twelve launches can therefore leave
  // fewer than twelve entries.
  std::set<Projectile*> rockets;
  ASSERT_TRUE(game.StepUntil(
      [&] {
        // Looked for on every frame, since a rocket may be in the air only briefly. The insert
        // comes last in the condition, so a rocket's aim is checked the first time it is seen
        // flying and not again.
        for (Projectile* p : game.world().FindObjectsOfType<Projectile>())
          if (p->InFlight() && p->PoolName() == "Rocket" && rockets.insert(p).second) {
            EXPECT_EQ(p->Target().y, 0);
            // Measured on the ground plane only, as the height was checked on its own just above.
            EXPECT_LE(glm::length(Vec2(p->Target().x - locked.x, p->Target().z - locked.z)),
                      data.offsetRadius);
          }
        return mlrs.States() == CharacterStates::Cooldown;
      },
      5));
  // One sound for each salvo of four, not one for each rocket.
  EXPECT_EQ(Plays("Rocket Launch"), 3u);
  EXPECT_GE(rockets.size(), 4u);  // pooled rockets come back for the next salvo
  // Stops 0.1 s before the reload ends, and the later 0.2 s goes 0.1 s past it. In between, the
  // old lock must still be held.
  game.Seconds(data.cooldownTime - 0.1);
  EXPECT_EQ(mlrs.States(), CharacterStates::Cooldown);
  EXPECT_TRUE(mlrs.IsHasTarget());
  game.Seconds(0.2);
  EXPECT_EQ(mlrs.States(), CharacterStates::Attack);
  // Attack returns first, and a lock has to be there within two seconds of it.
  EXPECT_TRUE(game.StepUntil([&] { return mlrs.IsHasTarget(); }, 2));
}

}  // namespace
}  // namespace sf::testing
