/*
 * Checks the unit records as files, then the units built from them in a booted game scene. The
 * fixture finds the pools and makes units by name, and the tests then look at how the parts of
 * each unit are joined: ragdoll, animator, turret, launcher, laser. Most of them inspect a unit
 * straight after it is made, without running a frame. The last test takes units and death effects
 * from the pools instead.
 */
#include "game/templates/unit_templates.h"

#include <gtest/gtest.h>

#include "engine/anim/animator.h"
#include "engine/graphics/line_renderer.h"
#include "engine/physics/joint.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/shape_colliders.h"
#include "engine/pool/object_pools.h"
#include "game/combat/mlrs.h"
#include "game/combat/ragdoll_controller.h"
#include "game/combat/rocket_launcher.h"
#include "game/combat/shoot_point.h"
#include "game/combat/sniper_tank.h"
#include "game/combat/stickman_unit.h"
#include "game/combat/targets_detector.h"
#include "game/combat/tower_rotate.h"
#include "game/combat/weapon_manager.h"
#include "game/content/unit_names.h"
#include "game/support/support_mesh_swapper.h"
#include "game/templates/unit_bodies.h"
#include "tests/game/game_harness.h"
#include "tests/game/templates/record_edits.h"

namespace sf::testing {
namespace {

TEST(UnitContent, ShippedRecordsReadAndBadOnesNameTheFileAndTheField) {
  std::string error;
  const auto content = unit_scene::LoadContent(SHIPPED_DATA, &error);
  ASSERT_TRUE(content) << error;
  EXPECT_EQ(content->size(), 14u);  // both sides' rocket artillery share one record
  // A heavier tank at every level of the tank factory.
  for (size_t i = 1; i < std::size(unit_names::ARMY_TANKS); ++i) {
    // Neighbours are compared in list order, so ARMY_TANKS must run from the lightest to the
    // heaviest. Equal health or damage fails too.
    const NPCData& lighter = *content->at(unit_names::ARMY_TANKS[i - 1]);
    const NPCData& heavier = *content->at(unit_names::ARMY_TANKS[i]);
    EXPECT_GT(heavier.healthPoints, lighter.healthPoints) << i;
    EXPECT_GT(heavier.damagePoints, lighter.damagePoints) << i;
  }

  // Each edit breaks one field of one unit's file. The first text found is the one replaced, and
  // an edit whose text is no longer in the shipped file fails the test, so changing a value there
  // means changing it here.
  ExpectEditsRejected(
      {"units"},
      {
          {"units/army_soldier.json", "\"Straight Shot\"", "\"Laser\"",
           "army_soldier.json: field \"pool\" names no projectile pool: \"Laser\""},
          {"units/enemy_tank.json", "\"lootPool\": \"Loot\"", "\"lootPool\": \"Gems\"",
           "enemy_tank.json: field \"lootPool\" names no loot pool"},
          {"units/mlrs.json", "\"Rocket Launch\"", "\"Whoosh\"",
           "mlrs.json: field \"shootSound\" names no sound: \"Whoosh\""},
          {"units/army_tank_3.json", "\"Vehicle Death\"", "\"Boom\"",
           "army_tank_3.json: field \"dieSound\""},
          {"units/enemy_soldier.json", "\"Death Poof\"", "\"Confetti\"",
           "enemy_soldier.json: field \"deathParticle\" names no death effect"},
          {"units/enemy_soldier.json", "\"attackSpeed\": 1", "\"attackSpeed\": 0",
           "enemy_soldier.json: field \"attackSpeed\" must be above 0"},
          {"units/army_tank_6.json", "\"lootCount\"", "\"lootCnt\"",
           "army_tank_6.json: missing field \"lootCount\""},
          {"units/sniper_tank.json", "\"aimTime\": 2", "\"aimTime\": -2",
           "sniper_tank.json: field \"aimTime\" must not be negative"},
          {"units/sniper_tank.json", "\"freezeTime\": 0.5", "\"freezeTime\": -0.5",
           "sniper_tank.json: field \"freezeTime\" must not be negative"},
      },
      [](const auto& folder, std::string* e) { return unit_scene::LoadContent(folder, e); });
}

struct UnitTemplatesTest : ::testing::Test {
  void SetUp() override {
    game.BootToGame();
    pools = game.world().FindObjectOfType<ObjectPools>();
    ASSERT_NE(pools, nullptr);
  }
  // Places a unit without a parent at z = 25 and steps no frame, so the caller sees it as it was
  // built. Units made earlier in a test are not removed and stand at the same point.
  GameObject& Make(const char* name) {
    GameObject* go = game.world().Instantiate(name, nullptr, {0, 0, 25}, kIdentity);
    EXPECT_NE(go, nullptr) << name;
    return *go;
  }
  GameHarness game;
  ObjectPools* pools = nullptr;
};

TEST_F(UnitTemplatesTest, ASoldierIsAJointedBodyHeldKinematicWhileItLives) {
  for (const char* name : {unit_names::ARMY_SOLDIER, unit_names::ENEMY_SOLDIER}) {
    GameObject& soldier = Make(name);
    auto* ragdoll = soldier.GetComponentInChildren<RagdollController>(true);
    ASSERT_NE(ragdoll, nullptr) << name;
    const auto bodies = ragdoll->GetComponentsInChildren<Rigidbody>(true);
    // Eleven bodies joined as one tree take ten joints, as counted below: each body but the root
    // hangs from another.
    EXPECT_EQ(bodies.size(), 11u) << name;
    for (Rigidbody* body : bodies) EXPECT_TRUE(body->isKinematic()) << body->name();
    // The limb colliders are off while the soldier's own capsule, checked below, is on. A living
    // soldier is thus one simple shape, and the ragdoll has to sit on a child, or this loop would
    // also find that capsule.
    for (CapsuleCollider* limb : ragdoll->GetComponentsInChildren<CapsuleCollider>(true))
      EXPECT_FALSE(limb->enabled()) << limb->name();
    EXPECT_EQ(soldier.GetComponentsInChildren<Joint>(true).size(), 10u) << name;
    EXPECT_TRUE(ragdoll->MainRb()) << name;
    EXPECT_TRUE(soldier.GetComponent<CapsuleCollider>()->enabled()) << name;
    // The enemy's helmet carries a spike: colour is not the only cue.
    EXPECT_EQ(soldier.transform().Find("Skeleton/Hips/Spine/Head/Spike") != nullptr,
              name == std::string(unit_names::ENEMY_SOLDIER));
    Transform* torso = soldier.transform().Find("Skeleton/Hips/Spine/Torso");
    ASSERT_NE(torso, nullptr);
    // Both soldiers start with the first mesh of the list, which is also the list the army's
    // swapper holds.
    EXPECT_EQ(torso->gameObject().GetComponent<MeshRenderer>()->mesh(),
              unit_scene::SoldierMeshes()[0]);
    // The army's soldier wears its barrack's model; the enemy's has no barrack.
    auto* models = soldier.GetComponent<SupportMeshSwapper>();
    EXPECT_EQ(models != nullptr, name == std::string(unit_names::ARMY_SOLDIER));
    if (models) {
      // The swapper must point at the torso's own renderer, or a swap would change some other
      // part.
      EXPECT_EQ(models->meshRenderer.Get(), torso->gameObject().GetComponent<MeshRenderer>());
      EXPECT_EQ(models->meshes, unit_scene::SoldierMeshes());
    }
  }
}

TEST_F(UnitTemplatesTest, EveryUnitAnimatesItsThreeStatesAndTheTanksGrowByLevel) {
  std::vector<const char*> all = {unit_names::ARMY_SOLDIER, unit_names::ENEMY_SOLDIER,
                                  unit_names::ENEMY_TANK,   unit_names::ARMY_MLRS,
                                  unit_names::ENEMY_MLRS,   unit_names::ENEMY_SNIPER,
                                  unit_names::TOWER_GUNNER};
  // The tanks are added from their list, so a tank added there is covered here without a change.
  for (const char* tank : unit_names::ARMY_TANKS) all.push_back(tank);
  for (const char* name : all) {
    GameObject& unit = Make(name);
    const Animator* animator = unit.GetComponent<Animator>();
    ASSERT_NE(animator, nullptr) << name;
    for (const char* state : {"Idle", "Move", "Shoot"})
      EXPECT_TRUE(animator->HasState(0, Animator::StringToHash(state))) << name << " " << state;
    // FindParameter gives an index, so zero is a valid find and a negative number means the
    // parameter is absent.
    EXPECT_GE(animator->controller()->FindParameter(Animator::StringToHash("attackSpeed")), 0);
    EXPECT_TRUE(unit.GetComponent<BaseBotAI>()->botData) << name;
  }
  // Both start at zero, so the first tank must have some length but may have no muzzle. Length has
  // to grow at every level, while the muzzle count may stay level between tanks, as long as it
  // never drops and ends at three.
  float lastSize = 0;
  size_t lastMuzzles = 0;
  for (const char* name : unit_names::ARMY_TANKS) {
    GameObject& tank = Make(name);
    const float size = tank.GetComponent<BoxCollider>()->size().z;
    const size_t muzzles = tank.GetComponentsInChildren<ShootPoint>(true).size();
    EXPECT_GT(size, lastSize) << name;
    EXPECT_GE(muzzles, lastMuzzles) << name;
    lastSize = size;
    lastMuzzles = muzzles;
  }
  EXPECT_EQ(lastMuzzles, 3u);
}

TEST_F(UnitTemplatesTest, TheRocketArtilleryRacksItsLauncherAndCarriesItsZoneHidden) {
  GameObject& mlrs = Make(unit_names::ARMY_MLRS);
  // The links and the hidden zone are checked after a frame has run, so the zone must still be
  // inactive once the unit has been stepped.
  game.Frames(1);
  auto* unit = mlrs.GetComponent<MLRS>();
  auto* launcher = mlrs.GetComponentInChildren<RocketLauncher>(true);
  ASSERT_NE(launcher, nullptr);
  // The launcher is reached in three ways, by searching the children, through the unit and through
  // the weapon manager, and all must give the same object.
  EXPECT_EQ(unit->Weapon(), launcher);
  ASSERT_EQ(mlrs.GetComponent<WeaponManager>()->guns.size(), 1u);
  EXPECT_EQ(mlrs.GetComponent<WeaponManager>()->guns[0].Get(), launcher);
  ASSERT_TRUE(unit->attackCanvas);
  EXPECT_FALSE(unit->attackCanvas->activeSelf());
  EXPECT_TRUE(unit->attackArea);
}

TEST_F(UnitTemplatesTest, TanksTurnTheirTurretsToWhatTheirDetectorSees) {
  std::vector<const char*> tanks = {unit_names::ENEMY_TANK, unit_names::ENEMY_SNIPER};
  for (const char* tank : unit_names::ARMY_TANKS) tanks.push_back(tank);
  for (const char* name : tanks) {
    GameObject& tank = Make(name);
    Transform* turret = tank.transform().Find("Body/Turret");
    ASSERT_NE(turret, nullptr) << name;
    auto* turning = turret->gameObject().GetComponent<TowerRotate>();
    ASSERT_NE(turning, nullptr) << name;
    // Compared by pointer because the tanks made before this one are still in the scene: a turret
    // tied to another tank's detector would be caught.
    EXPECT_EQ(turning->targetsDetector.Get(), tank.GetComponentInChildren<TargetsDetector>(true))
        << name;
    EXPECT_EQ(turning->bodyRotation.Get(), &tank) << name;
    // The gun on it kicks when it fires; the turret itself is left to turn.
    EXPECT_NE(turret->Find("Gun/Barrel"), nullptr) << name;
  }
}

TEST_F(UnitTemplatesTest, TheSniperCarriesItsLaserOffFromItsMuzzle) {
  GameObject& go = Make(unit_names::ENEMY_SNIPER);
  auto* sniper = go.GetComponent<SniperTank>();
  ASSERT_NE(sniper, nullptr);
  ASSERT_TRUE(sniper->lineRenderer);
  EXPECT_FALSE(sniper->IsLaserShown());
  // A straight beam needs just its two ends.
  EXPECT_EQ(sniper->lineRenderer->positionCount(), 2u);
  ASSERT_TRUE(sniper->shootPoint);
  // The laser's start and the gun must share one muzzle, so the aim line shows where the shot will
  // leave.
  EXPECT_EQ(sniper->shootPoint.Get(), go.GetComponentInChildren<ShootPoint>(true));
  EXPECT_EQ(go.GetComponent<WeaponManager>()->guns.size(), 1u);
  const NPCData& data = sniper->Data();
  // The loader refuses a negative aim time but not zero, as its message says, so a sniper that
  // fires without aiming would load. This check rules that out for the shipped record.
  EXPECT_GT(data.aimTime, 0);
  EXPECT_GT(data.cooldownTime, 0);
}

TEST_F(UnitTemplatesTest, TheArmyAndTheDeathEffectsHaveTheirPools) {
  std::vector<const char*> pooled = {unit_names::ARMY_SOLDIER, unit_names::ARMY_MLRS,
                                     unit_names::BLOOD_SPLATTER, unit_names::DEATH_POOF,
                                     unit_names::VEHICLE_DEAD};
  for (const char* tank : unit_names::ARMY_TANKS) pooled.push_back(tank);
  for (const char* name : pooled) {
    // Taking an object proves more than the name being known: the pool must be able to hand one
    // out. It is returned at once, so no entry stays in use.
    GameObject* go = pools->Take(name);
    ASSERT_NE(go, nullptr) << name;
    pools->Return(name, *go);
  }
  EXPECT_FALSE(pools->HasPool(unit_names::ENEMY_SOLDIER));  // enemies are placed by the level
}

}  // namespace
}  // namespace sf::testing
