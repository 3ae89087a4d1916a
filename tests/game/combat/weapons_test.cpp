/*
 * Fires weapons in a headless combat scene, judging them by the projectiles that leave the pools,
 * and moves bodies into a battering ram. Weapon and Gun build an object with muzzle children and
 * step one frame before handing it over; the tests then shoot and look through Flying, which lists
 * airborne projectiles, or InFlight, which counts what a pool has lent out. Weapons in a test
 * share the scene's pools and pause manager, so shots still in the air count in later checks too.
 */
#include <gtest/gtest.h>

#include "engine/services/haptics.h"
#include "game/combat/base_weapon.h"
#include "game/combat/battering_ram.h"
#include "game/combat/i_target_source.h"
#include "game/combat/rocket_launcher.h"
#include "game/combat/shoot_point.h"
#include "game/combat/tank_gun.h"
#include "game/combat/weapon_manager.h"
#include "tests/game/combat/combat_stand_ins.h"

namespace sf::testing {
namespace {

// A turret that answers a fixed target, or none.
struct AimStandIn : Component, ITargetSource {
  bool has = true;
  Vec3 at{0};
  bool IsHasTarget() override { return has; }
  // Without a target the answer is the origin, which is also a possible target, so a caller has to
  // ask IsHasTarget to tell the two apart.
  Vec3 NearestEnemyPos() override { return has ? at : Vec3(0); }
};

// A body that a ram can kill outright (a soldier or a tower).
struct SmashableStandIn : Component, ISmashable {
  // Needs a Live on the same object; StandInBody has already made one by the time this component
  // is added.
  void GetSmash() override { GetComponent<Live>()->SetHealth(0); }
};

struct WeaponsTest : ::testing::Test, CombatScene {
  // A weapon of kind W at the origin with muzzles 1 m apart along x.
  template <class W>
  W& Weapon(int muzzles) {
    // The weapon is added before its muzzles exist. The frame stepped at the end comes after both,
    // so the weapon a test receives has had a frame with all its muzzles in place.
    GameObject& go = h.world().CreateObject("Weapon");
    W& weapon = go.AddComponent<W>();
    for (int i = 0; i < muzzles; ++i) {
      GameObject& m = h.world().CreateObject("Muzzle", &go.transform());
      m.transform().SetLocalPosition({static_cast<float>(i), 1, 0});
      m.AddComponent<ShootPoint>();
    }
    h.StepFrames(1);
    return weapon;
  }
  // Projectiles taken from the pool and not yet back.
  size_t InFlight(const char* pool) {
    // The total includes projectiles that are out as well as those waiting: a pool of 10 with 7
    // available has 3 in flight.
    return pools->totalCount(pool) - pools->availableCount(pool);
  }
  // InFlight gives only a number; this returns the projectiles themselves, for tests that read
  // their target, damage and side.
  std::vector<Projectile*> Flying(const char* pool) {
    std::vector<Projectile*> out;
    for (Projectile* p : h.world().FindObjectsOfType<Projectile>())
      if (p->InFlight() && p->PoolName() == pool) out.push_back(p);
    return out;
  }
};

TEST_F(WeaponsTest, AUnitWeaponFiresOneProjectilePerMuzzleAtTheFrozenPointUnlessPaused) {
  auto& weapon = Weapon<BaseWeapon>(3);
  weapon.Shoot(FractionSide::Enemy, "Shot", {0, 0, 30}, 7);
  const auto flying = Flying("Shot");
  ASSERT_EQ(flying.size(), 3u);
  for (Projectile* p : flying) {
    EXPECT_EQ(p->Target(), Vec3(0, 0, 30));
    EXPECT_EQ(p->DamagePoints(), 7);
    EXPECT_EQ(p->TargetType(), FractionSide::Enemy);
  }
  // The first volley must be back in its pool before the paused shot, or the count of 0 below
  // could not show that the pause stopped it.
  h.StepSeconds(3);
  pause->SetPause(true);
  weapon.Shoot(FractionSide::Enemy, "Shot", {0, 0, 30}, 7);
  EXPECT_EQ(InFlight("Shot"), 0u);
  pause->SetPause(false);
  // The pause is over by now, so a count of 0 comes from the missing muzzles.
  Weapon<BaseWeapon>(0).Shoot(FractionSide::Enemy, "Shot", {0, 0, 30}, 7);
  EXPECT_EQ(InFlight("Shot"), 0u);
  h.ExpectError("Unknown pool \"No Such Pool\"");
  weapon.Shoot(FractionSide::Enemy, "No Such Pool", {0, 0, 30}, 7);  // logged, nothing fired
  EXPECT_EQ(InFlight("Shot"), 0u);
}

TEST_F(WeaponsTest, TheRackFiresItsFirstGunOnly) {
  auto& first = Weapon<BaseWeapon>(1);
  auto& second = Weapon<BaseWeapon>(2);
  auto& rack = h.world().CreateObject("Vehicle").AddComponent<WeaponManager>();
  rack.Shooting(FractionSide::Friend, "Shot", {0, 0, 20}, 5);  // an empty rack does nothing
  rack.guns = {&first, &second};
  rack.Shooting(FractionSide::Friend, "Shot", {0, 0, 20}, 5);
  const auto flying = Flying("Shot");
  // The guns have 1 and 2 muzzles, so the count tells who fired: 1 means the first gun, 2 the
  // second and 3 both.
  ASSERT_EQ(flying.size(), 1u);
  EXPECT_EQ(flying[0]->TargetType(), FractionSide::Friend);
}

TEST_F(WeaponsTest, RocketsScatterOnTheGroundWithinTheRadius) {
  auto& launcher = Weapon<RocketLauncher>(1);
  const Vec3 locked(10, 5, -4);
  float farthest = 0;
  // The aim differs from call to call, so the bounds are checked over many draws. If points were
  // spread evenly over the disc, about 23% of them, (12 / 25) squared, would fall within 12 of the
  // middle; 200 in a row doing so is practically impossible.
  for (int i = 0; i < 200; ++i) {
    launcher.SetTargetForRocket(locked, 25);
    const Vec3 aim = launcher.TargetPosition();
    // The locked point is 5 up but the aim is at height 0, which is why the distance below uses x
    // and z only.
    EXPECT_EQ(aim.y, 0);
    farthest = std::max(farthest, glm::length(Vec2(aim.x - locked.x, aim.z - locked.z)));
  }
  EXPECT_LE(farthest, 25);
  EXPECT_GT(farthest, 12);  // spread over the zone, not bunched at its middle
}

struct RocketSalvoTest : WeaponsTest {
  void SetUp() override {
    launcher = &Weapon<RocketLauncher>(3);
    marker = &h.world().CreateObject("AttackZone");
    launcher->SetAttackZone(marker);
    launcher->SetTargetForRocket({0, 0, 20}, 4);
  }
  // The zero vector is not where the rockets go. They fly to the launcher's TargetPosition, which
  // SetUp has placed within 4 of (0, 0, 20).
  void Salvo(int damage = 10) { launcher->Shoot(FractionSide::Enemy, "Shell", Vec3(0), damage); }
  RocketLauncher* launcher = nullptr;
  GameObject* marker = nullptr;
};

TEST_F(RocketSalvoTest, TheMarkerHidesWhenTheLastRocketOfTheSalvoHasLanded) {
  // The last muzzle sits 10 m back, so its rocket lands half a second after the others.
  launcher->GetComponentsInChildren<ShootPoint>().back()->transform().SetLocalPosition({2, 1, -10});
  Salvo();
  EXPECT_EQ(launcher->ProjectileCount(), 3);
  for (Projectile* p : Flying("Shell")) EXPECT_EQ(p->Target(), launcher->TargetPosition());
  // Counted by the test itself, so the marker and ProjectileCount are compared with landings
  // observed apart from the launcher's own bookkeeping.
  int landed = 0;
  for (Projectile* p : Flying("Shell"))
    p->OnProjectileCollided.Subscribe([&](Projectile&) { ++landed; });
  ASSERT_TRUE(h.StepUntil([&] { return landed > 0; }, 5));
  // At least one rocket must still be up here, or the visible marker would say nothing about a
  // partly landed salvo.
  EXPECT_LT(landed, 3);
  EXPECT_TRUE(marker->activeSelf());
  ASSERT_TRUE(h.StepUntil([&] { return landed == 3; }, 5));
  EXPECT_FALSE(marker->activeSelf());
  EXPECT_EQ(launcher->ProjectileCount(), 0);
}

TEST_F(RocketSalvoTest, APauseDuringTheSalvoCountsItsRocketsAsLandedAndHurtsNobody) {
  // The enemy stands on the aim point, so health below 100 at the end shows that rockets have
  // struck there.
  Live& enemy =
      StandInBody(h.world(), "Enemy", FractionSide::Enemy, launcher->TargetPosition(), 100);
  Salvo();
  h.StepFrames(5);
  pause->SetPause(true);
  EXPECT_EQ(launcher->ProjectileCount(), 0);
  EXPECT_FALSE(marker->activeSelf());
  // A handler left on a pooled projectile would run again on its next flight and disturb the count
  // of a later salvo.
  for (Projectile* p : h.world().FindObjectsOfType<Projectile>(true)) {
    EXPECT_EQ(p->OnProjectileCollided.Count(), 0u);
    EXPECT_EQ(p->OnFlightAborted.Count(), 0u);
  }
  // Fired while paused, the rockets hang at their muzzles until the pause ends.
  marker->SetActive(true);
  // The pause has hidden the marker, and it was shown again by hand just above, so its hiding
  // after this salvo is a real change.
  Salvo();
  const auto hanging = Flying("Shell");
  ASSERT_EQ(hanging.size(), 3u);
  h.StepSeconds(1);
  // The muzzles are 1 above the ground, so a height still at 1 after a second means the flight has
  // not begun.
  EXPECT_NEAR(hanging[0]->transform().position().y, 1, 1e-4f);
  pause->SetPause(false);
  ASSERT_TRUE(h.StepUntil([&] { return launcher->ProjectileCount() == 0; }, 5));
  EXPECT_FALSE(marker->activeSelf());
  EXPECT_LT(enemy.Health(), 100);
}

struct TankGunTest : WeaponsTest {
  template <class G>
  G& Gun(const char* pool) {
    GameObject& turret = h.world().CreateObject("Turret");
    // Points at the turret of the latest Gun call; a test that builds two guns steers only the
    // second through it.
    aim = &turret.AddComponent<AimStandIn>();
    aim->at = {0, 0, 15};
    GameObject& go = h.world().CreateObject("Gun", &turret.transform());
    G& gun = go.AddComponent<G>();
    auto data = std::make_shared<TankWeaponData>();
    data->damagePoints = 12;
    data->pool = pool;
    gun.weaponData = data;
    for (float x : {-0.5f, 0.5f}) {
      GameObject& m = h.world().CreateObject("Muzzle", &go.transform());
      m.transform().SetLocalPosition({x, 1, 1});
      gun.shootPoint.emplace_back(&m);
    }
    // Subscribed before the frame is stepped, because activation happens in that frame and would
    // otherwise be missed; the count of 1 in the first gun test relies on this order.
    gun.OnGunActivated.Subscribe([this](TankGun&) { ++activated; });
    h.StepFrames(1);
    return gun;
  }
  AimStandIn* aim = nullptr;
  int activated = 0;
};

TEST_F(TankGunTest, GunsFireFromTheGivenMuzzleAtTheTurretsTarget) {
  auto& gun = Gun<TankGun>("Shot");
  EXPECT_EQ(activated, 1);
  gun.InstantiateProjectile(1);
  const auto flying = Flying("Shot");
  ASSERT_EQ(flying.size(), 1u);
  // Index 1 is the second muzzle added, at x = 0.5. A shot from muzzle 0 would start 1 m away,
  // well outside the 0.35 allowed.
  EXPECT_LT(Distance(flying[0]->transform().position(), Vec3(0.5f, 1, 1)), 0.35f);  // one frame out
  EXPECT_EQ(flying[0]->Target(), Vec3(0, 0, 15));
  EXPECT_EQ(flying[0]->TargetType(), FractionSide::Enemy);
  EXPECT_EQ(flying[0]->DamagePoints(), 12);
  // Without a target, or with a muzzle it does not have, the gun fires nothing.
  aim->has = false;
  gun.InstantiateProjectile(0);
  // The target is back, so only the index can stop the next two shots. With two muzzles the valid
  // indexes are 0 and 1, and 2 and -1 lie just past either end. The 1 counted below is the first
  // shot, still out.
  aim->has = true;
  gun.InstantiateProjectile(2);
  gun.InstantiateProjectile(-1);
  EXPECT_EQ(InFlight("Shot"), 1u);
}

TEST_F(TankGunTest, TheBallisticGunFiresArcShellsOnly) {
  auto& gun = Gun<BallisticTankGun>("Shell");
  gun.InstantiateProjectile(0);
  const auto flying = Flying("Shell");
  ASSERT_EQ(flying.size(), 1u);
  EXPECT_NE(dynamic_cast<BallisticProjectile*>(flying[0]), nullptr);
  auto& misfed = Gun<BallisticTankGun>("Shot");  // straight shots in its pool: a logged miss
  h.ExpectError("holds no projectile");
  misfed.InstantiateProjectile(0);
  // Also shows that the miss leaves no projectile lent out of the pool.
  EXPECT_EQ(InFlight("Shot"), 0u);
}

TEST_F(WeaponsTest, TheRamSmashesEnemySoldiersAndTowersOnly) {
  GameObject& tank = h.world().CreateObject("Tank");
  tank.AddComponent<Rigidbody>().SetKinematic(true);
  auto& volume = tank.AddComponent<BoxCollider>();
  volume.SetSize(Vec3(1));
  volume.SetTrigger(true);
  tank.AddComponent<BatteringRam>();
  struct Case {
    const char* name;
    FractionSide side;
    bool smashable;
    bool dies;
  };
  const Case cases[] = {{"EnemySoldier", FractionSide::Enemy, true, true},
                        {"EnemyVehicle", FractionSide::Enemy, false, false},
                        {"FriendSoldier", FractionSide::Friend, true, false}};
  for (const Case& c : cases) {
    Live& body = StandInBody(h.world(), c.name, c.side, {5, 0, 0}, 50);
    if (c.smashable) body.gameObject().AddComponent<SmashableStandIn>();
    // Effects pile up over the cases, so each case compares with the count taken before it: one
    // more for a kill, none otherwise.
    const size_t hapticsBefore = h.world().Get<Haptics>().played().size();
    h.StepFrames(2);
    // The body has waited at x = 5, clear of a volume that reaches 0.5 from the origin, so moving
    // it here makes the ram meet it as a new arrival.
    body.transform().SetPosition(Vec3(0));
    h.StepFrames(2);
    EXPECT_EQ(body.IsDead(), c.dies) << c.name;
    EXPECT_EQ(h.world().Get<Haptics>().played().size() - hapticsBefore, c.dies ? 1u : 0u) << c.name;
    // Removed, with a frame for that to take effect, so the next body meets an empty volume.
    h.world().Destroy(body.gameObject());
    h.StepFrames(1);
  }
}

}  // namespace
}  // namespace sf::testing
