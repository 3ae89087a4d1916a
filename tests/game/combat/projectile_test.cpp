#include "game/combat/projectile.h"

#include <gtest/gtest.h>

#include "game/combat/combat_interfaces.h"
#include "tests/game/combat/combat_stand_ins.h"

namespace sf::testing {
namespace {

// Notes each blast that throws the body, with the health it had then.
struct PushProbe : Component, IExplosionPushable {
  std::vector<int> healthAtPush;
  void PushFromExplosion(sf::Transform&) override {
    healthAtPush.push_back(GetComponent<Live>()->Health());
  }
};

struct ProjectileTest : ::testing::Test, CombatScene {
  Live& Body(const std::string& name, FractionSide side, Vec3 at) {
    return StandInBody(h.world(), name, side, at, 100);
  }
  // Steps until the projectile's flight ends; answers the game time it took.
  double Fly(Projectile& p, double maxSeconds = 5) {
    const double start = h.time();
    EXPECT_TRUE(h.StepUntil([&] { return !p.InFlight(); }, maxSeconds));
    return h.time() - start;
  }
};

TEST_F(ProjectileTest, TheArcPassesItsApexAndLandsInDistanceOverSpeed) {
  auto& shell = Launch<BallisticProjectile>("Shell", Vec3(0), {20, 0, 0});
  struct Case {
    float p;
    Vec3 at;
  };
  for (const Case& c : {Case{0, Vec3(0)}, Case{0.25f, {5, 7.5f, 0}}, Case{0.5f, {10, 10, 0}},
                        Case{1, {20, 0, 0}}}) {
    const Vec3 at = shell.ArcPoint(c.p);
    EXPECT_NEAR(Distance(at, c.at), 0, 1e-4f) << "p = " << c.p;
  }
  int landings = 0;
  Vec3 landedAt(-1);
  shell.OnProjectileCollided.Subscribe([&](Projectile& p) {
    ++landings;
    landedAt = p.transform().position();
  });
  float highest = 0;
  const double start = h.time();
  h.StepUntil(
      [&] {
        highest = std::max(highest, shell.transform().position().y);
        return !shell.InFlight();
      },
      5);
  EXPECT_NEAR(h.time() - start, 20.0 / 20.0, 1.0 / 60 + 1e-6);
  EXPECT_NEAR(highest, 10, 0.05f);
  EXPECT_EQ(landings, 1);
  EXPECT_NEAR(Distance(landedAt, {20, 0, 0}), 0, 1e-4f);
  EXPECT_FALSE(shell.gameObject().activeSelf());
  EXPECT_EQ(pools->availableCount("Shell"), pools->totalCount("Shell"));
}

TEST_F(ProjectileTest, ADirectHitAlsoSplashesSoTheTouchedBodyTakesTheDamageTwice) {
  Live& touched = Body("Touched", FractionSide::Enemy, {10, 0, 0});
  Live& near = Body("Near", FractionSide::Enemy, {10, 0, 1});
  Live& friendNear = Body("FriendNear", FractionSide::Friend, {10, 0, -1});
  auto& probe = near.gameObject().AddComponent<PushProbe>();
  h.StepFrames(1);
  auto& shot = Launch("Shot", Vec3(0), {10, 0, 0});  // the aim point lies inside the body
  int collided = 0;
  shot.OnProjectileCollided.Subscribe([&](Projectile&) { ++collided; });
  Fly(shot);
  EXPECT_EQ(touched.Health(), 80);
  EXPECT_EQ(near.Health(), 90);
  EXPECT_EQ(friendNear.Health(), 100);
  EXPECT_EQ(probe.healthAtPush, std::vector<int>{90});  // thrown after the damage
  EXPECT_EQ(collided, 1);
  EXPECT_LT(shot.transform().position().x, 9.7f);  // stopped at the body's skin
  EXPECT_EQ(pools->totalCount("Hit") - pools->availableCount("Hit"), 1u);
  h.StepSeconds(0.5);
  EXPECT_EQ(pools->availableCount("Hit"),
            pools->totalCount("Hit"));  // the effect went home when done
}

TEST_F(ProjectileTest, FriendsOnTheWayAreNeitherHitNorSplashed) {
  Live& a = Body("A", FractionSide::Friend, {5, 0, 0});
  Live& b = Body("B", FractionSide::Friend, {12, 0, 0.5f});
  h.StepFrames(1);
  for (auto* pool : {"Shot", "Shell"}) {
    Projectile& p = std::string(pool) == "Shot"
                        ? static_cast<Projectile&>(Launch("Shot", {0, 1, 0}, {12, 1, 0}))
                        : Launch<BallisticProjectile>("Shell", {0, 1, 0}, {12, 0, 0});
    Fly(p);
    EXPECT_NEAR(p.transform().position().x, 12, 1e-3f) << pool;
  }
  EXPECT_EQ(a.Health(), 100);
  EXPECT_EQ(b.Health(), 100);
}

TEST_F(ProjectileTest, APauseReturnsEveryProjectileInFlightHarmlessly) {
  Live& enemy = Body("Enemy", FractionSide::Enemy, {10, 0, 0});
  h.StepFrames(1);
  std::vector<Projectile*> salvo = {&Launch("Shot", {0, 1, 0}, {10, 1, 0}),
                                    &Launch("Shot", {0, 1, 1}, {10, 1, 0}),
                                    &Launch<BallisticProjectile>("Shell", Vec3(0), {10, 0, 0})};
  int collided = 0, aborted = 0;
  for (Projectile* p : salvo) {
    p->OnProjectileCollided.Subscribe([&](Projectile&) { ++collided; });
    p->OnFlightAborted.Subscribe([&](Projectile&) { ++aborted; });
  }
  h.StepFrames(3);
  pause->SetPause(true);
  EXPECT_EQ(aborted, 3);
  for (const char* pool : {"Shot", "Shell"})
    EXPECT_EQ(pools->availableCount(pool), pools->totalCount(pool)) << pool;
  h.StepSeconds(2);
  pause->SetPause(false);
  h.StepSeconds(1);
  EXPECT_EQ(collided, 0);
  EXPECT_EQ(enemy.Health(), 100);
  EXPECT_EQ(pools->totalCount("Hit"), pools->availableCount("Hit"));
}

TEST_F(ProjectileTest, AFastShotDoesNotPassThroughAThinBody) {
  data->speed = 400;  // 8 m a fixed step, far more than any shot of the game
  GameObject& plate = h.world().CreateObject("Plate");
  plate.transform().SetPosition({20, 1, 0});
  plate.AddComponent<BoxCollider>().SetSize({0.05f, 2, 2});
  Live& live = plate.AddComponent<Live>();
  live.fractionSide = FractionSide::Enemy;
  live.SetHealth(100);
  h.StepFrames(1);
  auto& shot = Launch("Shot", {0, 1, 0}, {40, 1, 0});
  Fly(shot);
  EXPECT_EQ(live.Health(), 80);
  // Its centre stops a contact radius short of the plate's face.
  EXPECT_NEAR(shot.transform().position().x, 19.975f - 0.1f, 0.01f);
}

TEST_F(ProjectileTest, AShotGrazingABodyWithItsVolumeTouchesIt) {
  // The way passes 0.45 m from the bodies' axes: clear of their 0.4 m, not of the shot's
  // 0.1 m more. 8 m a frame, so that no frame leaves the shot inside a body for its trigger,
  // and the enemy just behind the first body is met in the same move.
  data->speed = 400;
  struct Case {
    const char* name;
    FractionSide first;  // at x = 5.9, an enemy at x = 6.4 behind it
    int firstHealth, enemyHealth;
  };
  const Case cases[] = {
      {"enemy grazed", FractionSide::Enemy, 80, 90},  // the one behind only splashed
      {"friend grazed and passed", FractionSide::Friend, 100, 80},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Live& first = Body("First", c.first, {5.9f, 0, 0.45f});
    Live& enemy = Body("Enemy", FractionSide::Enemy, {6.4f, 0, 0.45f});
    h.StepFrames(1);
    auto& shot = Launch("Shot", {0.3f, 0.3f, 0}, {16, 0.3f, 0});
    Fly(shot);
    EXPECT_EQ(first.Health(), c.firstHealth);
    EXPECT_EQ(enemy.Health(), c.enemyHealth);
    h.world().Destroy(first.gameObject());
    h.world().Destroy(enemy.gameObject());
    h.StepFrames(1);
  }
}

TEST_F(ProjectileTest, AnUnknownHitEffectPoolIsALoggedMissAndTheShotStillGoesHome) {
  data->hitParticle = "No Such Effect";
  h.ExpectError("Unknown pool \"No Such Effect\"");
  Live& enemy = Body("Enemy", FractionSide::Enemy, {5, 0, 0});
  h.StepFrames(1);
  auto& shot = Launch("Shot", {0, 1, 0}, {5, 1, 0});
  Fly(shot);
  EXPECT_EQ(enemy.Health(), 80);
  EXPECT_FALSE(shot.gameObject().activeSelf());
}

}  // namespace
}  // namespace sf::testing
