/*
 * Checks which enemies the turret tracks, which one it turns to and where the range ring and
 * target marker appear. Enemies are placed by distance and angle around the player, a few frames
 * let the sphere pick them up, and Targets() and NearestEnemyPos() are then compared with what was
 * placed. The tests cover both ways onto the list, entering the sphere and being shown again in
 * it, and the ways off it by hiding, destruction and death.
 */
#include "game/player/tower_rotater.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/nav/nav_agent.h"
#include "engine/physics/sensor_sphere.h"
#include "engine/storage/file_io.h"
#include "game/combat/live.h"
#include "game/combat/tower.h"
#include "tests/game/fixture_content.h"
#include "tests/game/player/player_guns_game.h"

namespace sf::testing {
namespace {

// The angle runs from +z towards +x: Ahead(10, 90) gives (10, 0, 0), and a negative angle lies to
// the left.
Vec3 Ahead(float metres, float degreesRight = 0) {
  const float r = glm::radians(degreesRight);
  return {std::sin(r) * metres, 0, std::cos(r) * metres};
}

// Uses the same convention as Ahead, so a turret facing an enemy placed at 35 degrees has a yaw of
// 35.
float Yaw(const Transform& t) {
  const Vec3 forward = t.rotation() * kForward;
  return glm::degrees(std::atan2(forward.x, forward.z));
}

TEST(TowerRotater, TheSphereAndTheRingAreTheTriggerRadiusTwoAndAHalfTimes) {
  // The two radii give reaches of 37.5 and 20, which shows that the sphere and the ring follow the
  // data and are not fixed sizes.
  for (float triggerRadius : {15.f, 8.f}) {
    FixtureContent content;
    Json data = Json::parse(ReadTextFile(content.path() / "player_data.json").text);
    data["triggerRadius"] = triggerRadius;
    // The edited record must be written before PlayerGunsGame is built, as the game boots from
    // this folder.
    ASSERT_TRUE(WriteFileAtomic(content.path() / "player_data.json", data.dump(2)));
    GameOptions options;
    options.contentFolder = content.path();
    PlayerGunsGame game(options);
    const float reach = triggerRadius * 2.5f;
    EXPECT_FLOAT_EQ(game.turret->GetComponent<SensorSphere>()->radius(), reach);
    const Transform* ring = game.player->transform().Find("Bodies/Body Tank/RangeRing");
    ASSERT_NE(ring, nullptr);
    EXPECT_EQ(ring->localScale(), Vec3(reach));
    // Drawn on the sphere's edge.
    const Transform& segment = *ring->children().front();
    const Vec3 offset = segment.position() - ring->position();
    // Height is left out because the ring is flat and only its distance in the ground plane should
    // match the reach.
    EXPECT_NEAR(glm::length(Vec2(offset.x, offset.z)), reach, 0.01f);

    BaseBotAI& inside = game.Enemy(Ahead(reach - 1.5f));
    game.Enemy(Ahead(reach + 1.5f, 10));
    game.h.Frames(3);
    ASSERT_EQ(game.turret->Targets().size(), 1u) << triggerRadius;
    EXPECT_EQ(game.turret->Targets()[0], &inside);
  }
}

TEST(TowerRotater, TheMarkerSitsOnTheNearerTargetWithinThirtyAndHidesBeyond) {
  struct Case {
    float nearer, farther;
    bool marked;
  };
  // The nearer enemy stands at 25 or 31, on either side of the marker's limit of 30. Both enemies
  // stay tracked in both cases, so hiding the marker does not mean losing the target.
  for (const Case c : {Case{25, 35, true}, Case{31, 35, false}}) {
    PlayerGunsGame game;
    // The farther one straight ahead, where the turret looks first; the nearer to the right.
    game.Enemy(Ahead(c.farther, -5));
    BaseBotAI& nearer = game.Enemy(Ahead(c.nearer, 35));
    game.h.Seconds(2);
    ASSERT_EQ(game.turret->Targets().size(), 2u) << c.nearer;
    EXPECT_EQ(game.turret->NearestEnemyPos(), nearer.live()->Transform().position());
    EXPECT_NEAR(DeltaAngle(Yaw(game.turret->transform()), 35), 0, 2) << "turned to the nearer";
    GameObject* marker = game.tracker->tracker.Get();
    ASSERT_NE(marker, nullptr);
    EXPECT_EQ(marker->activeSelf(), c.marked) << c.nearer;
    if (!c.marked) continue;
    EXPECT_EQ(game.tracker->transform().position(), nearer.transform().position());
    const float size = nearer.Agent()->radius * 1.5f;
    // Rules out a radius of 0, with which the scale check below would pass on an invisible marker.
    EXPECT_GT(size, 0);
    EXPECT_EQ(marker->transform().localScale(), Vec3(size));
  }
}

TEST(TowerRotater, TargetsHiddenOrDestroyedWithoutAnExitOrADeathAreDropped) {
  PlayerGunsGame game;
  // Distances of 33, 34 and 35 fix the order of nearness, so once the first is hidden the second
  // must be the nearest.
  BaseBotAI& hidden = game.Enemy(Ahead(33, 30));
  BaseBotAI& destroyed = game.Enemy(Ahead(34, -30));
  BaseBotAI& dying = game.Enemy(Ahead(35));
  game.h.Frames(3);
  ASSERT_EQ(game.turret->Targets().size(), 3u);

  hidden.gameObject().SetActive(false);
  // No frame has run since the object was hidden, so the list has to leave out inactive targets at
  // the moment it is asked.
  EXPECT_EQ(game.turret->Targets().size(), 2u);
  EXPECT_EQ(game.turret->NearestEnemyPos(), destroyed.live()->Transform().position());
  game.h.world().Destroy(destroyed.gameObject());
  game.h.Frames(1);
  ASSERT_EQ(game.turret->Targets().size(), 1u);
  // The death is checked without stepping a frame too: the target leaves the list during the
  // health change itself.
  dying.OnHealthChanged(0);
  EXPECT_TRUE(game.turret->Targets().empty()) << "gone at its death";

  // With nobody left every question has a safe answer, and the turret turns back home.
  EXPECT_FALSE(game.turret->IsHasTarget());
  EXPECT_EQ(game.turret->NearestEnemyPos(), Vec3(0));
  EXPECT_EQ(game.turret->TargetRadius(), 0);
  EXPECT_EQ(game.handler->Distance(), std::numeric_limits<float>::infinity());
  game.h.Seconds(2);
  EXPECT_NEAR(DeltaAngle(Yaw(game.turret->transform()), Yaw(game.player->transform())), 0, 2);
  EXPECT_FALSE(game.tracker->tracker->activeSelf());
  // Shown again, the hidden one enters anew, once.
  hidden.gameObject().SetActive(true);
  game.h.Frames(3);
  // A count of 1 shows both that the unit is found again without leaving and re-entering the
  // sphere, and that its earlier entry left no duplicate.
  EXPECT_EQ(game.turret->Targets().size(), 1u);
}

TEST(TowerRotater, ATowerIsNoTargetButItsGunnerIs) {
  PlayerGunsGame game;
  // The offset is taken from the turret, but the tower is placed at height 0, since only its x and
  // z are used.
  const Vec3 at = game.turret->transform().position() + Ahead(33);
  GameObject* go =
      game.h.world().Instantiate(unit_names::ENEMY_TOWER, nullptr, {at.x, 0, at.z}, kIdentity);
  ASSERT_NE(go, nullptr);
  game.h.Frames(3);
  const Tower* tower = go->GetComponent<Tower>();
  ASSERT_TRUE(tower && tower->bot);
  ASSERT_EQ(game.turret->Targets().size(), 1u);
  // The single entry is the bot held by the tower, so the tower's own body added nothing to the
  // list.
  EXPECT_EQ(game.turret->Targets()[0], tower->bot.Get());
}

}  // namespace
}  // namespace sf::testing
