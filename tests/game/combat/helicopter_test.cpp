/*
 * Boots the game, creates the enemy helicopter from its real template, and checks how it shoots
 * and how it breaks up. The first test gathers the aim points of its projectiles and measures them
 * against a target body. The second reports zero health and compares colliders and rigidbodies
 * before and after. Both rely on SetUp having found the Helicopter component.
 */
#include "game/combat/helicopter.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/shape_colliders.h"
#include "game/ads/game_statistic.h"
#include "game/combat/live.h"
#include "game/combat/projectile.h"
#include "game/content/unit_names.h"
#include "tests/game/combat/combat_stand_ins.h"
#include "tests/game/game_harness.h"

namespace sf::testing {
namespace {

// The combat helicopter of the real template on the fixture level, far from the player.
struct HelicopterTest : ::testing::Test {
  void SetUp() override {
    game.options().frameDt = 0.01;
    game.BootToGame();
    GameObject* go =
        game.world().Instantiate(unit_names::ENEMY_HELICOPTER, nullptr, {0, 0, 25}, kIdentity);
    ASSERT_NE(go, nullptr);
    game.Seconds(0.5);
    helicopter = go->GetComponent<Helicopter>();
    ASSERT_NE(helicopter, nullptr);
  }

  GameHarness game;
  Helicopter* helicopter = nullptr;
};

TEST_F(HelicopterTest, ItFiresAtTheNearestEnemyWithItsAimSpreadAroundIt) {
  // The target stands 10 m from where the helicopter was created. Its large health keeps it alive
  // through the salvoes, so the aim does not lose its object.
  Live& target = StandInBody(game.world(), "Target", FractionSide::Friend, {0, 0, 15}, 100000);
  std::vector<Vec3> aims;
  // Ends at twelve different aim points or after 3000 frames, which at 0.01 s each is 30 s of game
  // time.
  for (int frame = 0; frame < 3000 && aims.size() < 12; ++frame) {
    game.Frames(1);
    for (Projectile* p : game.world().FindObjectsOfType<Projectile>())
      if (p->InFlight() && std::find(aims.begin(), aims.end(), p->Target()) == aims.end()) {
        EXPECT_EQ(p->TargetType(), FractionSide::Friend);
        aims.push_back(p->Target());
      }
  }
  ASSERT_GE(aims.size(), 12u);
  float widest = 0;
  for (const Vec3& aim : aims) {
    const float off = Distance(aim, target.transform().position());
    EXPECT_LE(off, Helicopter::AIM_SPREAD + 1e-3f);
    widest = std::max(widest, off);
  }
  EXPECT_GT(widest, 1);  // spread, not aimed at the one point
  EXPECT_LT(target.Health(), 100000);
}

TEST_F(HelicopterTest, KilledItIsCountedAndItsPiecesFallApartToTheGround) {
  ASSERT_FALSE(helicopter->rbs.empty());
  ASSERT_EQ(helicopter->parts.size(), helicopter->rbs.size());
  for (const Collider* part : helicopter->parts) EXPECT_FALSE(part->enabled());
  for (const Rigidbody* rb : helicopter->rbs) EXPECT_TRUE(rb->isKinematic());
  // The statistic is a shared instance, so the test compares with the count before the kill and
  // does not expect a fixed number.
  const int before = GameStatistic::Instance()->VehicleDied();
  helicopter->OnHealthChanged(0);
  EXPECT_EQ(GameStatistic::Instance()->VehicleDied(), before + 1);
  // Death swaps the colliders: the one box around the whole machine goes off and those of the
  // pieces go on, while their bodies stop being kinematic so that gravity can move them.
  EXPECT_FALSE(helicopter->GetComponent<BoxCollider>()->enabled());
  for (const Collider* part : helicopter->parts) EXPECT_TRUE(part->enabled());
  for (const Rigidbody* rb : helicopter->rbs) EXPECT_FALSE(rb->isKinematic());
  game.Seconds(4);
  for (const Rigidbody* rb : helicopter->rbs)
    EXPECT_LT(rb->transform().position().y, 1.5f) << rb->gameObject().name();
}

}  // namespace
}  // namespace sf::testing
