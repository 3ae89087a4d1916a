/*
 * Checks the projectile and tank weapon records as files, then the pools, target marker, shots and
 * detector in a booted game scene. The first test loads the shipped data and damaged copies
 * without a scene. The others share a fixture that boots the game, finds its pools and hangs one
 * muzzle on a weapon. A pool name links the two halves: projectile records are keyed by it, and
 * the same name is passed to Take and Shoot.
 */
#include "game/templates/combat_templates.h"

#include <gtest/gtest.h>

#include "engine/graphics/trail_renderer.h"
#include "engine/physics/sensor_sphere.h"
#include "engine/pool/object_pools.h"
#include "game/audio/audio_manager.h"
#include "game/combat/base_weapon.h"
#include "game/combat/particle_handler.h"
#include "game/combat/shoot_point.h"
#include "game/combat/target_tracker.h"
#include "game/combat/targets_detector.h"
#include "tests/game/combat/combat_stand_ins.h"
#include "tests/game/game_harness.h"
#include "tests/game/templates/record_edits.h"

namespace sf::testing {
namespace {

TEST(CombatContent, ShippedRecordsReadAndBadOnesNameTheFileAndTheField) {
  std::string error;
  const auto content = combat_scene::LoadContent(SHIPPED_DATA, &error);
  ASSERT_TRUE(content) << error;
  EXPECT_EQ(content->projectiles.size(), 3u);
  EXPECT_EQ(content->tankWeapons.size(), 4u);
  EXPECT_FLOAT_EQ(content->tankWeapons.at("tank_gun")->attackRadius, 28);

  // The first match of the search text is what gets replaced, so the text must pin down the field.
  // "Shot Hit" is searched together with the hitSound key that follows it, which makes the edit
  // land on hitParticle.
  ExpectEditsRejected(
      {"projectiles", "tank_weapons"},
      {
          {"projectiles/straight_shot.json", "\"Shot Hit\",\n  \"hitSound\"",
           "\"Sparks\",\n  \"hitSound\"",
           "straight_shot.json: field \"hitParticle\" names no hit effect pool: \"Sparks\""},
          {"projectiles/rocket.json", "\"speed\": 18", "\"speed\": 0",
           "rocket.json: field \"speed\" must be above 0"},
          {"projectiles/arc_shell.json", "\"flyAngle\"", "\"flyAngel\"",
           "arc_shell.json: missing field \"flyAngle\""},
          {"projectiles/arc_shell.json", "\"to\": \"#D9453B\"", "\"to\": \"red\"",
           "gradients[1]\" has a colour"},
          {"tank_weapons/ptrk.json", "\"Rocket\"", "\"Missile\"",
           "ptrk.json: field \"pool\" names no projectile pool"},
          {"tank_weapons/tank_gun.json", "\"Tank Shot\"", "\"Boom\"",
           "tank_gun.json: field \"shootSound\" names no sound"},
      },
      [](const auto& folder, std::string* e) { return combat_scene::LoadContent(folder, e); });
}

// The game scene at the fixed step as its frame time, with a friendly weapon of one muzzle.
struct CombatInGameTest : ::testing::Test {
  void SetUp() override {
    game.options().frameDt = 0.02;
    game.BootToGame();
    pools = game.world().FindObjectOfType<ObjectPools>();
    ASSERT_NE(pools, nullptr);
    GameObject& go = game.world().CreateObject("Weapon");
    weapon = &go.AddComponent<BaseWeapon>();
    // The muzzle is a child of the weapon, so moving the weapon later carries the firing point
    // along with it.
    GameObject& muzzle = game.world().CreateObject("Muzzle", &go.transform());
    // Thirty units behind the origin, so a shot aimed at z = 30 crosses the origin plane halfway
    // through its path.
    muzzle.transform().SetPosition({0, 1, -30});
    muzzle.AddComponent<ShootPoint>();
    game.Frames(1);
  }
  GameHarness game;
  ObjectPools* pools = nullptr;
  BaseWeapon* weapon = nullptr;
};

TEST_F(CombatInGameTest, ThePoolsAndTheTrackerAreReadyAndEveryShotIsWhole) {
  for (const char* pool : {"Straight Shot", "Arc Shell", "Rocket", "Shot Hit", "Explosion"})
    EXPECT_GT(pools->availableCount(pool), 0u) << pool;
  for (const char* pool : {"Straight Shot", "Arc Shell", "Rocket"}) {
    GameObject* shot = pools->Take(pool);
    ASSERT_NE(shot, nullptr);
    auto* p = shot->GetComponent<Projectile>();
    ASSERT_NE(p, nullptr) << pool;
    EXPECT_TRUE(p->mesh) << pool;
    EXPECT_NE(p->hitSound.clip, nullptr) << pool;
    EXPECT_NE(shot->GetComponent<TrailRenderer>(), nullptr) << pool;
    EXPECT_NE(shot->GetComponent<AudioManager>(), nullptr) << pool;
    // Each shot goes back to the pool it came from, which leaves the pools as full as the test
    // found them.
    pools->Return(pool, *shot);
  }
  TargetTracker* tracker = TargetTracker::Instance();
  ASSERT_NE(tracker, nullptr);
  ASSERT_TRUE(tracker->tracker);
  EXPECT_FALSE(tracker->tracker->activeSelf());
  // The position goes to the tracker's own transform and the radius to the scale of its marker
  // child: 2.5 becomes (2.5, 2.5, 2.5). The marker is inactive before this call and after
  // DisableTargetTracker.
  tracker->SetTarget({3, 0, 4}, 2.5f);
  EXPECT_TRUE(tracker->tracker->activeSelf());
  EXPECT_EQ(tracker->transform().position(), Vec3(3, 0, 4));
  EXPECT_EQ(tracker->tracker->transform().localScale(), Vec3(2.5f));
  tracker->DisableTargetTracker();
  EXPECT_FALSE(tracker->tracker->activeSelf());
}

TEST_F(CombatInGameTest, TheFastestShotOfTheDataMeetsAThinBodyAndItsEffectGoesHome) {
  std::string error;
  const auto content = combat_scene::LoadContent(SHIPPED_DATA, &error);
  ASSERT_TRUE(content) << error;
  std::string fastest;
  float top = 0;
  // Shots with a fly angle are passed over, leaving those that fly level at the plate. The
  // comparison is strict, so the first of two equal speeds is kept, and a record without a
  // positive speed can't be chosen.
  for (const auto& [pool, data] : content->projectiles)
    if (data->speed > top && data->flyAngle == 0) {
      top = data->speed;
      fastest = pool;
    }
  ASSERT_FALSE(fastest.empty());
  GameObject& plate = game.world().CreateObject("Plate");
  plate.transform().SetPosition({0, 1, 0});
  // The plate is 0.05 thick, less than a fast shot covers in one step: at 18 m/s and 0.02 s a step
  // is 0.36 long. Looking for overlap at the end of each step could therefore miss it.
  plate.AddComponent<BoxCollider>().SetSize({2, 2, 0.05f});
  Live& live = plate.AddComponent<Live>();
  live.fractionSide = FractionSide::Enemy;
  live.SetHealth(100);
  game.Frames(1);
  const std::string effect = content->projectiles.at(fastest)->hitParticle;
  // Counted before the shot, so the checks below can follow one effect out of its pool and back:
  // idle minus one at the hit, then idle again within three seconds.
  const size_t effectsIdle = pools->availableCount(effect);
  weapon->Shoot(FractionSide::Enemy, fastest, {0, 1, 30}, 10);
  ASSERT_TRUE(game.StepUntil([&] { return live.Health() < 100; }, 3))
      << fastest << " at " << top << " m/s";
  EXPECT_EQ(live.Health(), 80);
  EXPECT_EQ(pools->availableCount(effect), effectsIdle - 1);
  EXPECT_TRUE(game.StepUntil([&] { return pools->availableCount(effect) == effectsIdle; }, 3));
}

TEST_F(CombatInGameTest, ADetectorSeesTheOtherSideAndIgnoresShotsFlyingThroughIt) {
  // The detector hangs on this friendly unit, and both enemies stand inside its radius of 6, at
  // distances 3 and 2.
  Live& unit = StandInBody(game.world(), "Unit", FractionSide::Friend, {10, 0, 10});
  GameObject& sight = game.world().CreateObject("Detector", &unit.transform());
  sight.AddComponent<SensorSphere>().SetRadius(6);
  auto& detector = sight.AddComponent<TargetsDetector>();
  StandInBody(game.world(), "Near", FractionSide::Enemy, {13, 0, 10});
  StandInBody(game.world(), "Nearer", FractionSide::Enemy, {10, 0, 12});
  game.Frames(2);
  // Shifts the muzzle to x = 8, so the shot flies along z about 2.2 from the sphere's centre, well
  // within the radius.
  weapon->transform().SetPosition({8, 0, 0});
  weapon->Shoot(FractionSide::Enemy, "Straight Shot", {8, 1, 30},
                1);   // through the sphere, clear of the bodies
  game.Seconds(1.2);  // the shot has passed the sphere by then
  // Exactly two targets means that neither the detector's own unit nor the passing shot was
  // counted. The nearest is the enemy made second, so taking the first one found would fail.
  ASSERT_EQ(detector.Targets().size(), 2u);
  EXPECT_EQ(detector.NearestEnemyPos(), Vec3(10, 0, 12));
}

}  // namespace
}  // namespace sf::testing
