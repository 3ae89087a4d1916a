/*
 * Drives a booted game with timed stick input and checks how the player's tank moves, turns and
 * stops. Each test joins Stick(time, x, y) lines into a script, and ScriptedRun plays it up to the
 * moments passed to Until, so the checks sample the tank between two stick changes. The mover and
 * the PlayerController sit on one object: velocity, heading and the obstacle flag are read from
 * the first, tuned speed and character state from the second.
 */
#include "game/player/player_mover.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/physics/shape_colliders.h"
#include "game/camera/camera_target.h"
#include "game/core/game_layers.h"
#include "game/core/pause_manager.h"
#include "game/level/game_state_handler.h"
#include "game/player/player_controller.h"
#include "game/player/player_motion.h"
#include "tests/game/base_play_harness.h"
#include "tests/game/combat/army_stand_ins.h"

namespace sf {
namespace {

using testing::ScriptedRun;
using testing::Stick;

struct PlayerMoverTest : ::testing::Test {
  testing::GameHarness h;
  PlayerMover* mover = nullptr;
  PlayerController* player = nullptr;

  void SetUp() override {
    h.BootToGame();
    testing::GuardGroup(h.world());
    mover = PlayerMover::Instance();
    ASSERT_NE(mover, nullptr);
    player = mover->GetComponent<PlayerController>();
  }
  Vec3 Position() const { return mover->transform().position(); }
  // The block is broad in x and thin in z, so it lies squarely across the path of a tank driving
  // along +z.
  GameObject& Obstacle(Vec3 at) {
    GameObject& block = h.world().CreateObject("Wall");
    block.SetLayer(game_layers::OBSTACLE);
    block.transform().SetPosition(at);
    block.AddComponent<BoxCollider>().SetSize({6, 3, 1});
    return block;
  }
};

TEST_F(PlayerMoverTest, StickSetsDirectionAtFullSpeedAndTheHeadingFollows) {
  const float speed = player->Data().movementSpeed;
  // The weak push {0.15, 0} is here because deflection must not scale the speed: it normalises to
  // (1, 0, 0) and is expected to give the full movementSpeed.
  const std::vector<Vec2> sticks = {{0, 1}, {1, 0}, {0.15f, 0}, {-0.7f, -0.7f}};
  std::string lines;
  for (size_t i = 0; i < sticks.size(); ++i)
    lines += Stick(0.6 * static_cast<double>(i), sticks[i].x, sticks[i].y);
  lines += Stick(2.4, 0, 0);
  ScriptedRun run(h, lines);
  for (size_t i = 0; i < sticks.size(); ++i) {
    // Samples 0.01 s before the next stick change, at 0.59, 1.19, 1.79 and 2.39, which leaves the
    // turn as long as possible to settle.
    run.Until(0.6 * static_cast<double>(i + 1) - 0.01);
    const Vec2 stick = sticks[i];
    const Vec3 expected = glm::normalize(Vec3(stick.x, 0, stick.y)) * speed;
    EXPECT_NEAR(glm::distance(mover->Velocity(), expected), 0, 0.05f) << stick.x << "," << stick.y;
    EXPECT_NEAR(DeltaAngle(mover->Heading(), player_motion::HeadingDegrees(stick)), 0, 1.0f);
    EXPECT_EQ(player->State(), CharacterStates::Move);
  }
  // Read at 2.39, just before the release at 2.4, so it is the heading of the last push.
  const float heading = mover->Heading();
  run.Until(2.6);
  EXPECT_EQ(mover->Velocity(), Vec3(0));
  EXPECT_EQ(player->State(), CharacterStates::Idle);
  EXPECT_NEAR(mover->Heading(), heading, 1e-3f);  // the heading keeps its last value
}

TEST_F(PlayerMoverTest, StopsFacingAnObstacleAndDrivesOnOnceTurnedAway) {
  Obstacle(Position() + Vec3(0, 0.5f, 5));
  ScriptedRun run(h, Stick(0, 0, 1) + Stick(1.5, 1, 0));
  run.Until(1.45);
  const Vec3 stopped = Position();
  EXPECT_EQ(mover->Velocity(), Vec3(0));
  EXPECT_TRUE(mover->ObstacleAhead());
  run.Until(2.5);  // turns although blocked, then moves along +x
  // The second push lasts from 1.5 to 2.5, so the turn and more than 3 m of driving must fit into
  // one second.
  EXPECT_GT(Position().x, stopped.x + 3);
  EXPECT_FALSE(mover->ObstacleAhead());
}

TEST_F(PlayerMoverTest, TheLevelsEdgeStopsTheTankOnTheGround) {
  // The fixture's ground is 40 m wide and 80 m long around the origin.
  for (const Vec2 stick : {Vec2(1, 0), Vec2(0, -1), Vec2(-0.7f, 0.7f)}) {
    // Every pass makes a new run whose times start at 0 again, while the tank stays where the last
    // pass left it. The release at 12 is played by the Until(12.1) below, so no push carries over.
    ScriptedRun run(h, Stick(0, stick.x, stick.y) + Stick(12, 0, 0));
    run.Until(11.9);
    // Head-on it stops; at a slant it slides along the edge.
    if (stick.x == 0 || stick.y == 0) {
      EXPECT_EQ(mover->Velocity(), Vec3(0)) << stick.x << "," << stick.y;
    }
    // The limits are 18.3 and 38.3: the tank's centre has to stop more than 1.7 m short of the
    // ground's edge.
    EXPECT_LT(std::abs(Position().x), 20 - 1.7f) << stick.x << "," << stick.y;
    EXPECT_LT(std::abs(Position().z), 40 - 1.7f) << stick.x << "," << stick.y;
    run.Until(12.1);
  }
}

TEST_F(PlayerMoverTest, NoDrivingWhilePausedAfterALossOrWhileTheCameraIsAway) {
  Vec3 start = Position();
  // Four pushes, one per condition: 0 to 0.5 while paused, 0.7 to 1.2 while the camera is away, 5
  // to 5.5 once it is back, and from 6 on after the loss.
  ScriptedRun run(h, Stick(0, 0, 1) + Stick(0.5, 0, 0) + Stick(0.7, 0, 1) + Stick(1.2, 0, 0) +
                         Stick(5, 0, 1) + Stick(5.5, 0, 0) + Stick(6, 1, 0));
  PauseManager::Instance()->SetPause(true);
  run.Until(0.45);
  EXPECT_EQ(mover->Velocity(), Vec3(0));
  EXPECT_LT(glm::distance(Position(), start), 0.01f);
  PauseManager::Instance()->SetPause(false);
  run.Until(0.6);
  start = Position();

  GameObject& far = h.world().CreateObject("Far");
  far.transform().SetPosition(start + Vec3(30, 0, 0));
  CameraTarget::Instance()->ChangeTarget(far, 1);
  run.Until(1.15);  // the stick is off while the camera shows something
  EXPECT_EQ(mover->Velocity(), Vec3(0));
  EXPECT_EQ(player->State(), CharacterStates::Idle);
  EXPECT_LT(glm::distance(Position(), start), 0.01f);
  run.Until(5.45);  // back at the player: the stick works again
  EXPECT_GT(glm::length(mover->Velocity()), 1);

  // The stick is still held when the state changes at 5.45, and a new push follows at 6, so both a
  // running drive and a fresh one have to be stopped by the loss.
  GameStateHandler::Instance()->ChangeState(GameState::Lose);
  run.Until(6.5);
  EXPECT_EQ(mover->Velocity(), Vec3(0));
}

}  // namespace
}  // namespace sf
