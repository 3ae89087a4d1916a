/*
 * Checks when the player's guns fire, in which order and at what spacing, using the shots that
 * PlayerGunsGame records. A test usually calls Count to tag a gun with a number and set its
 * cooldown, places an enemy at a chosen distance, lets time pass and then reads game.shots or
 * TimesOf. Firing depends on a chain: the turret tracks targets in its sphere, the handler checks
 * the range and starts salvos, and the weapon spaces the shots within one.
 */
#include "game/player/player_weapon.h"

#include <gtest/gtest.h>

#include <cmath>

#include "game/combat/live.h"
#include "game/core/pause_manager.h"
#include "game/player/player_live.h"
#include "game/player/player_weapon_handler.h"
#include "tests/game/player/player_guns_game.h"

namespace sf::testing {
namespace {

constexpr double FRAME = PlayerGunsGame::FRAME;

Vec3 Ahead(float metres) { return {0, 0, metres}; }

struct PlayerWeaponTest : ::testing::Test {
  PlayerGunsGame game;
  // Gun 0 is the one the shipped layout shows, so tests that leave the layout alone see shots from
  // it and from no other.
  PlayerWeapon& Main() { return *game.guns.at(0); }
};

TEST_F(PlayerWeaponTest, TheShippedLayoutMountsItsFirstGunAndHidesTheRest) {
  ASSERT_GE(game.guns.size(), 2u);
  EXPECT_TRUE(Main().gameObject().activeInHierarchy());
  for (size_t i = 1; i < game.guns.size(); ++i)
    EXPECT_FALSE(game.guns[i]->gameObject().activeSelf()) << i;
  for (PlayerWeapon* gun : game.guns) {
    EXPECT_NE(gun->GetComponentInParent<TowerRotater>(true), nullptr) << "turns with the turret";
    EXPECT_FALSE(gun->ShootPoints().empty());
    EXPECT_GE(gun->shootCount, 1);
  }
}

TEST_F(PlayerWeaponTest, NothingFiresWithoutAnEnemyUnitInTheSphereHoweverClose) {
  game.Count(Main(), 0, 0.9f);
  // A body of the enemy side that is no unit (as a tower's is), right beside the tank, and an
  // enemy unit just outside the sphere.
  StandInBody(game.h.world(), "Wall", FractionSide::Enemy,
              game.player->transform().position() + Vec3(3, 0, 0), 50);
  // The sphere's radius is triggerRadius times 2.5, and the extra 1.5 m puts this enemy just
  // outside it.
  game.Enemy(Ahead(game.turret->playerData.triggerRadius * 2.5f + 1.5f));
  game.h.Seconds(3);
  EXPECT_TRUE(game.turret->Targets().empty());
  EXPECT_TRUE(game.shots.empty());
  EXPECT_EQ(game.handler->Distance(), std::numeric_limits<float>::infinity());
}

TEST_F(PlayerWeaponTest, AnEnemyBeyondTheFirstGunsRangeIsTrackedButNotFiredAt) {
  game.Count(Main(), 0, 0.9f);
  const float range = Main().WeaponData()->attackRadius;
  // At 3 m past the gun's range the enemy is still inside the turret's sphere. Moving it 6 m
  // closer later puts it 3 m within range, so the same enemy shows both outcomes.
  BaseBotAI& enemy = game.Enemy(Ahead(range + 3));
  game.h.Seconds(3);
  EXPECT_EQ(game.turret->Targets().size(), 1u);
  EXPECT_FALSE(game.handler->CheckDistance());
  EXPECT_TRUE(game.shots.empty());
  enemy.transform().SetPosition(enemy.transform().position() - Ahead(6));
  game.h.Seconds(1);
  EXPECT_TRUE(game.handler->CheckDistance());
  EXPECT_FALSE(game.shots.empty());
}

TEST_F(PlayerWeaponTest, OneSalvoStartsEveryHalfSecondAndEachSkippedGunCostsAFrame) {
  // Guns after the first are hidden, and passing over each takes one frame. With three guns the
  // expected interval is therefore 0.5 s plus two frames.
  const int skipped = static_cast<int>(game.guns.size()) - 1;
  for (int i = 0; i < static_cast<int>(game.guns.size()); ++i) game.Count(*game.guns[i], i, 0.9f);
  // One shot per salvo makes the gap between two recorded times the gap between two salvos.
  Main().shootCount = 1;
  game.Enemy(Ahead(20));
  game.h.Seconds(3);
  std::vector<double> times = game.TimesOf(0);
  ASSERT_GE(times.size(), 4u);
  for (size_t i = 1; i < times.size(); ++i)
    EXPECT_NEAR(times[i] - times[i - 1], 0.5 + skipped * FRAME, 1e-6) << i;

  // With every gun shown they take turns in their order, a salvo every half second.
  for (PlayerWeapon* gun : game.guns) {
    gun->gameObject().SetActive(true);
    gun->shootCount = 1;
  }
  game.shots.clear();
  game.h.Seconds(4);
  ASSERT_GE(game.shots.size(), game.guns.size() * 2);
  double last = -1;
  // The turn order may be anywhere in its cycle when the list is cleared, so the check starts from
  // whichever gun fired first.
  int expectedGun = game.shots.front().gun;
  for (const ShotSeen& shot : game.shots) {
    // Exact comparison works because shots of one frame carry the same time. It relies on the 0.9
    // s cooldown set above, which counts as 0 whole seconds and lets all muzzles fire in one
    // frame.
    if (shot.time == last) continue;  // the other muzzles of the same salvo
    if (last >= 0) {
      EXPECT_NEAR(shot.time - last, 0.5, 1e-6);
    }
    EXPECT_EQ(shot.gun, expectedGun);
    expectedGun = (expectedGun + 1) % static_cast<int>(game.guns.size());
    last = shot.time;
  }
}

// One salvo alone: the target stands beyond the handler's range and the test fires.
TEST_F(PlayerWeaponTest, TheShotsOfASalvoWaitTheCooldownInWholeSeconds) {
  PlayerWeapon& twin = *game.guns.at(1);
  twin.gameObject().SetActive(true);
  twin.shootCount = 2;
  ASSERT_EQ(twin.ShootPoints().size(), 2u);
  // A target must exist even though the test fires by hand, since a salvo ends when its target is
  // gone.
  game.Enemy(Ahead(Main().WeaponData()->attackRadius + 3));
  game.h.Frames(3);
  struct Case {
    float cooldown;
    double spacing;
  };
  // The fraction of the cooldown is dropped: 1.5 waits 1 s, 0.9 waits none and 2.99 waits 2 s. In
  // the slowest case the four shots come at 0, 2, 4 and 6 s, which the 7 s below cover.
  for (const Case c : {Case{1.5f, 1}, Case{0.9f, 0}, Case{2.99f, 2}}) {
    game.Count(twin, 1, c.cooldown);
    game.shots.clear();
    twin.Shoot();
    game.h.Seconds(7);
    ASSERT_EQ(game.shots.size(), 4u) << c.cooldown;
    for (size_t i = 0; i < 4; ++i) {
      EXPECT_NEAR(game.shots[i].time - game.shots[0].time, c.spacing * static_cast<double>(i),
                  FRAME)
          << c.cooldown << " shot " << i;
      // Every shot of the first muzzle, then the second's.
      const Vec3 muzzle = twin.ShootPoints()[i / 2]->transform().position();
      EXPECT_LT(Distance(game.shots[i].at, muzzle), 0.01f) << c.cooldown << " shot " << i;
    }
  }
}

TEST_F(PlayerWeaponTest, APauseStartsNoSalvoButLetsTheRunningOneFinish) {
  // A cooldown of 1.5 spaces the shots by 1 s, so the salvo of three is still running when the
  // pause begins right after its first shot.
  game.Count(Main(), 0, 1.5f);
  Main().shootCount = 3;
  game.Enemy(Ahead(20));
  ASSERT_TRUE(game.h.StepUntil([&] { return !game.shots.empty(); }, 2));
  const double first = game.shots.front().time;
  PauseManager::Instance()->SetPause(true);
  game.h.Seconds(4);
  const std::vector<double> paused = game.TimesOf(0);
  ASSERT_EQ(paused.size(), 3u) << "the running salvo only";
  EXPECT_NEAR(paused[1] - first, 1, FRAME);
  EXPECT_NEAR(paused[2] - first, 2, FRAME);
  PauseManager::Instance()->SetPause(false);
  game.h.Seconds(1);
  EXPECT_GT(game.TimesOf(0).size(), 3u);
}

TEST_F(PlayerWeaponTest, ATargetDyingMidSalvoEndsTheSalvoAtOnce) {
  game.Count(Main(), 0, 1.5f);
  Main().shootCount = 3;
  BaseBotAI& enemy = game.Enemy(Ahead(20));
  ASSERT_TRUE(game.h.StepUntil([&] { return !game.shots.empty(); }, 2));
  // Two more shots were due 1 s and 2 s after the first, so the count staying at 1 over four
  // seconds shows they were dropped.
  enemy.OnHealthChanged(0);
  game.h.Seconds(4);
  EXPECT_EQ(game.shots.size(), 1u);
  EXPECT_FALSE(game.turret->IsHasTarget());
}

TEST_F(PlayerWeaponTest, ADeadPlayerStartsNoSalvo) {
  game.Count(Main(), 0, 0.9f);
  game.player->GetPlayerLive()->SetHealth(0);
  game.Enemy(Ahead(20));
  game.h.Seconds(2);
  EXPECT_TRUE(game.shots.empty());
  // The enemy is tracked as usual, so the silence comes from the player's death and not from an
  // empty target list.
  EXPECT_EQ(game.turret->Targets().size(), 1u);
}

}  // namespace
}  // namespace sf::testing
