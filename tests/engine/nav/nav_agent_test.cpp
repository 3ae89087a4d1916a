/*
 * Walks agents over a small test level with a wall and a separate island, and checks where they
 * end up, how close they come and how often they move. SetUp builds the mesh, Spawn places agents,
 * and the tests give destinations and step the world at 60 frames a second. Shared Expect helpers
 * run the same crowd scenes with and without a distant camera, because agents far from the camera
 * are updated less often. Time limits are derived from the walking speed of 3.5 m a second, with
 * room for detours.
 */
#include "engine/nav/nav_agent.h"

#include <gtest/gtest.h>

#include <functional>

#include "engine/camera/camera.h"
#include "engine/nav/navigation.h"
#include "tests/engine/nav/nav_test_level.h"
#include "tests/support/headless_harness.h"

namespace sf {
namespace {

class NavAgentTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string error;
    auto mesh = NavMesh::Build(testing::WallLevel(), {}, &error);
    // A fatal failure here makes gtest skip the test body, so no test runs without a mesh.
    ASSERT_TRUE(mesh) << error;
    nav().SetMesh(std::move(mesh));
  }
  Navigation& nav() { return h.world().Get<Navigation>(); }
  // Sets the position before adding the component, so the agent starts out at the given place
  // rather than at the origin.
  NavAgent& Spawn(Vec3 at, float stoppingDistance = 0) {
    GameObject& go = h.world().CreateObject("unit");
    go.transform().SetPosition(at);
    NavAgent& a = go.AddComponent<NavAgent>();
    a.stoppingDistance = stoppingDistance;
    return a;
  }
  // Sends two agents along the same line to each other's start, so neither arrives unless they
  // step aside. The walk is 30 m, about 8.6 s at 3.5 m a second, and 14 s leave room for that.
  void ExpectHeadOnAgentsPass() {
    NavAgent& a = Spawn({-15, 0, -5});
    NavAgent& b = Spawn({15, 0, -5});
    ASSERT_TRUE(a.SetDestination({15, 0, -5}));
    ASSERT_TRUE(b.SetDestination({-15, 0, -5}));
    // Larger than any distance in the scene, so the first frame replaces it.
    float closest = 100;
    for (int frame = 0; frame < 60 * 14; ++frame) {
      h.StepFrames(1);
      closest = std::min(closest, Distance(a.transform().position(), b.transform().position()));
    }
    // Touching would be 1.0 between centres; 0.8 allows a brief, small overlap.
    EXPECT_GT(closest, 0.8f) << "radii 0.5 each";
    EXPECT_LT(Distance(a.transform().position(), {15, 0, -5}), 0.3f);
    EXPECT_LT(Distance(b.transform().position(), {-15, 0, -5}), 0.3f);
    // Takes both off the field, because a test may run the army scene in the same world
    // afterwards.
    for (NavAgent* agent : {&a, &b}) agent->gameObject().SetActive(false);
  }
  // Starts 100 agents in a 10 by 10 block, 1.2 m apart, and sends them round the wall to one
  // point. They can't all stand on it, so success means gathering near it without overlapping
  // much.
  void ExpectAnArmyGathersWithoutPilingUp() {
    std::vector<NavAgent*> army;
    for (int i = 0; i < 100; ++i)
      army.push_back(&Spawn({-15 + (i % 10) * 1.2f, 0, -15 + (i / 10) * 1.2f}, 3));
    // Game code re-sends the same destination every frame; that must stay cheap and harmless.
    for (int frame = 0; frame < 60 * 20; ++frame) {
      for (NavAgent* a : army) a->SetDestination({0, 0, 12});
      h.StepFrames(1);
    }
    int near = 0;
    float closest = 100;
    for (size_t i = 0; i < army.size(); ++i) {
      const Vec3 p = army[i]->transform().position();
      EXPECT_FALSE(testing::InsideWall(p));
      // A circle of 9 m has ample room for 100 agents of radius 0.5, so crowding is no excuse for
      // staying out.
      if (Distance(p, {0, 0, 12}) < 9) ++near;
      // Starting at i + 1 visits each pair once and never compares an agent with itself.
      for (size_t j = i + 1; j < army.size(); ++j)
        closest = std::min(closest, Distance(p, army[j]->transform().position()));
    }
    // Up to five stragglers are tolerated.
    EXPECT_GE(near, 95);
    EXPECT_GT(closest, 0.7f);
  }
  // Creates the camera on the first call and only moves it afterwards, so a test that places it
  // several times still has a single camera.
  Transform& PlaceCamera(Vec3 at) {
    if (!camera_) camera_ = &h.world().CreateObject("Camera").AddComponent<Camera>().transform();
    camera_->SetPosition(at);
    return *camera_;
  }
  // The agent's position after each of the frames.
  std::vector<Vec3> Trace(const NavAgent& a, int frames) {
    std::vector<Vec3> at;
    for (int f = 0; f < frames; ++f) {
      h.StepFrames(1);
      at.push_back(a.transform().position());
    }
    return at;
  }
  testing::HeadlessHarness h;
  Transform* camera_ = nullptr;
};

TEST_F(NavAgentTest, WalksAroundTheWallAndStopsWithinItsStoppingDistance) {
  NavAgent& a = Spawn({0, 0, -6}, 1.5f);
  const Vec3 target{0, 0, 6};
  ASSERT_TRUE(a.SetDestination(target));
  EXPECT_TRUE(a.hasPath());
  // The straight line would be 12 m, so more than 16 shows that the path goes round.
  EXPECT_GT(a.remainingDistance(), 16.0f) << "the way round the wall, not through it";
  float widest = 0;
  bool crossed = false;
  // 15 s are enough for more than 50 m at walking speed.
  for (int frame = 0; frame < 60 * 15; ++frame) {
    h.StepFrames(1);
    const Vec3 p = a.transform().position();
    ASSERT_FALSE(testing::InsideWall(p)) << "frame " << frame << " at " << p.x << ", " << p.z;
    widest = std::max(widest, std::abs(p.x));
    crossed = crossed || p.z > 0;
  }
  EXPECT_TRUE(crossed);
  // Together with crossed, this shows it reached the far side by way of an end of the wall.
  EXPECT_GT(widest, 8.0f);
  const float d = Distance(a.transform().position(), target);
  // The agent must halt between 1.4 and 1.65 m from the target, neither short of the 1.5 m ring
  // nor well inside it.
  EXPECT_LE(d, 1.5f + 0.15f);
  EXPECT_GE(d, 1.5f - 0.1f) << "it should not walk past its stopping distance";
  EXPECT_EQ(a.velocity(), Vec3(0));
  EXPECT_LE(a.remainingDistance(), 1.5f);
}

// A chaser re-sends a destination that creeps a few centimetres a frame, behind the wall,
// while another agent keeps the chaser's first destination: both must get where they ask.
TEST_F(NavAgentTest, AChaserOfACreepingPointAndAnAgentOnItsOldPointBothArrive) {
  NavAgent& chaser = Spawn({-3, 0, -6});
  NavAgent& keeper = Spawn({3, 0, -6});
  const Vec3 first{-4, 0, 6};
  ASSERT_TRUE(chaser.SetDestination(first));
  ASSERT_TRUE(keeper.SetDestination(first));
  Vec3 point = first;
  for (int frame = 0; frame < 60 * 14; ++frame) {
    if (frame < 240) point.x += 0.03f;  // 7.2 m in 4 s, never inside the wall
    // The destination is sent on each frame, also in the last 10 s when it no longer changes, so
    // repeated requests must not hold the chaser up.
    ASSERT_TRUE(chaser.SetDestination(point));
    h.StepFrames(1);
    for (const NavAgent* a : {&chaser, &keeper})
      ASSERT_FALSE(testing::InsideWall(a->transform().position())) << "frame " << frame;
  }
  EXPECT_LT(Distance(chaser.transform().position(), point), 0.2f);
  // If the two shared one goal that moved with the chaser, the keeper would end up 7.2 m off.
  EXPECT_LT(Distance(keeper.transform().position(), first), 0.2f);
  // The reported destination has to follow the small steps instead of staying at an old point.
  EXPECT_NEAR(Distance(chaser.destination(), point), 0, 0.1f);
}

TEST_F(NavAgentTest, ADestinationOffTheMeshIsMovedToTheNearestMeshPoint) {
  NavAgent& a = Spawn({0, 0, -10});
  ASSERT_TRUE(a.SetDestination({30, 0, -10}));  // 10 m past the floor's edge
  // The floor ends at x = 20 and the mesh about 0.6 m before it, so the nearest point is near
  // 19.4.
  EXPECT_NEAR(a.destination().x, 20 - 0.6f, 0.35f);
  EXPECT_NEAR(a.destination().z, -10, 0.35f);
  // 19.4 m take about 5.5 s.
  h.StepSeconds(8);
  EXPECT_LT(Distance(a.transform().position(), a.destination()), 0.1f);
}

TEST_F(NavAgentTest, AnUnreachableOrFarDestinationLeavesTheAgentStanding) {
  NavAgent& a = Spawn({0, 0, -10});
  const float nan = std::nanf("");
  // In turn: a point on the island, with no way to it; a point far from any floor; a NaN; and
  // values so large that careless arithmetic would overflow.
  for (Vec3 target : {Vec3(60, 0, 0), Vec3(500, 0, 500), Vec3(nan, 0, 0), Vec3(1e30f, 0, -1e30f)}) {
    EXPECT_FALSE(a.SetDestination(target));
    EXPECT_FALSE(a.hasPath());
    // Without a path the distance is infinite, so a check such as remainingDistance < 1 can't
    // mistake refusal for arrival.
    EXPECT_TRUE(std::isinf(a.remainingDistance()));
    h.StepSeconds(1);
    EXPECT_LT(Distance(a.transform().position(), {0, 0, -10}), 0.05f);
  }
  // A reachable destination afterwards still works.
  EXPECT_TRUE(a.SetDestination({5, 0, -10}));
  h.StepSeconds(3);
  EXPECT_LT(Distance(a.transform().position(), {5, 0, -10}), 0.1f);
  // Once put on the island, the same destination as before is reachable.
  EXPECT_FALSE(a.SetDestination({60, 0, 0}));
  a.transform().SetPosition({58, 0, 1});
  // Lets the agent take up its new position before a path is asked for.
  h.StepFrames(1);
  EXPECT_TRUE(a.SetDestination({60, 0, 0}));
  h.StepSeconds(2);
  EXPECT_LT(Distance(a.transform().position(), {60, 0, 0}), 0.1f);
}

TEST_F(NavAgentTest, AgentsMeetingHeadOnPassEachOther) { ExpectHeadOnAgentsPass(); }

TEST_F(NavAgentTest, AWalkerGoesRoundAStoppedAgentWhichDoesNotGiveWay) {
  NavAgent& blocker = Spawn({0, 0, -10});
  blocker.isStopped = true;
  NavAgent& walker = Spawn({-10, 0, -10});
  ASSERT_TRUE(walker.SetDestination({10, 0, -10}));
  float closest = 100;
  // 20 m take 5.7 s, which leaves over 2 s for going round.
  for (int frame = 0; frame < 60 * 8; ++frame) {
    h.StepFrames(1);
    closest =
        std::min(closest, Distance(walker.transform().position(), blocker.transform().position()));
  }
  // Compared exactly: a stopped agent must not be nudged at all.
  EXPECT_EQ(blocker.transform().position(), Vec3(0, 0, -10));
  EXPECT_GT(closest, 0.9f);
  EXPECT_LT(Distance(walker.transform().position(), {10, 0, -10}), 0.1f);
}

TEST_F(NavAgentTest, StoppedDisabledWarpedAndMovedAgentsBehave) {
  NavAgent& a = Spawn({-10, 0, -10});
  ASSERT_TRUE(a.SetDestination({10, 0, -10}));
  a.isStopped = true;
  h.StepSeconds(1);
  EXPECT_EQ(a.transform().position().x, -10);
  EXPECT_EQ(a.velocity(), Vec3(0));
  // Stopping only pauses: the path is kept, and clearing isStopped goes on without a new
  // destination.
  EXPECT_TRUE(a.hasPath());

  a.isStopped = false;
  h.StepSeconds(1);
  // One second at 3.5 m a second from -10 ends near -6.5.
  EXPECT_NEAR(a.transform().position().x, -10 + a.speed, 0.2f);
  EXPECT_NEAR(glm::length(a.velocity()), a.speed, 0.01f);
  EXPECT_GT(a.transform().forward().x, 0.9f) << "it faces where it walks";

  a.SetEnabled(false);
  // Disabling takes the agent out of the crowd at once, without a frame in between.
  EXPECT_EQ(nav().agentCount(), 0u);
  const Vec3 held = a.transform().position();
  h.StepSeconds(1);
  EXPECT_EQ(a.transform().position(), held);
  a.SetEnabled(true);
  EXPECT_EQ(nav().agentCount(), 1u);
  EXPECT_FALSE(a.hasPath()) << "a re-enabled agent waits for a new destination";

  // Other code moving the Transform places the agent there; it walks on from that point.
  ASSERT_TRUE(a.SetDestination({10, 0, -10}));
  a.transform().SetPosition({-5, 0, 10});
  // The wall lies between the two points; 12 s cover 42 m, enough for the way round.
  h.StepSeconds(12);
  EXPECT_LT(Distance(a.transform().position(), {10, 0, -10}), 0.1f);

  EXPECT_TRUE(a.Warp({15, 0.5f, 15}));
  // The height of 0.5 is brought down to the floor, and the old path is dropped.
  EXPECT_LT(Distance(a.transform().position(), {15, 0, 15}), 0.3f);
  EXPECT_FALSE(a.hasPath());
  h.StepSeconds(1);
  EXPECT_LT(Distance(a.transform().position(), {15, 0, 15}), 0.3f);
  // A refused warp must leave the agent where it was and still on the mesh.
  for (Vec3 nowhere : {Vec3(std::nanf(""), 0, 0), Vec3(300, 0, 300)}) {
    EXPECT_FALSE(a.Warp(nowhere));
    EXPECT_LT(Distance(a.transform().position(), {15, 0, 15}), 0.3f);
    EXPECT_TRUE(a.isOnNavMesh());
  }

  // Put off the mesh by other code, it stands and says so.
  a.transform().SetPosition({300, 0, 300});
  h.StepFrames(1);
  EXPECT_FALSE(a.isOnNavMesh());
  EXPECT_FALSE(a.SetDestination({0, 0, -10}));
  // It is neither pulled back to the mesh nor moved by the refused request.
  EXPECT_EQ(a.transform().position(), Vec3(300, 0, 300));
}

// The crowd turns the agent about the vertical only, and from wherever other code left it.
TEST_F(NavAgentTest, AnAgentTurnsAboutTheVerticalFromWhereOtherCodeTurnedIt) {
  NavAgent& a = Spawn({-10, 0, -10});
  ASSERT_TRUE(a.SetDestination({10, 0, -10}));
  h.StepSeconds(1);
  const Quat walking = a.transform().rotation();
  EXPECT_NEAR(glm::distance(a.transform().forward(), kRight), 0, 1e-3f);
  EXPECT_NEAR(std::abs(walking.x) + std::abs(walking.z), 0, 1e-4f) << "yaw only";

  a.transform().SetRotation(Euler(20, 180, 0));  // faces back, tipped forward
  h.StepFrames(1);
  const Vec3 f = a.transform().forward();
  // Heading measured from +z towards +x, so walking along +x is 90 and facing back is 180.
  const float turned = glm::degrees(std::atan2(f.x, f.z));
  // The most it may turn in one frame; at 360 degrees a second that would be 6 degrees.
  const float step = a.angularSpeed * static_cast<float>(h.world().clock().deltaTime());
  // The absolute value is needed because atan2 jumps from 180 to -180 at the back.
  EXPECT_NEAR(std::abs(turned), 180 - step, 0.5f) << "one frame's turn on from the back";
  // The forward tip is gone after a single frame; only the heading is turned gradually.
  EXPECT_NEAR(f.y, 0, 1e-4f);
  h.StepSeconds(2);
  EXPECT_NEAR(glm::distance(a.transform().forward(), kRight), 0, 1e-3f);
}

TEST_F(NavAgentTest, AnArmySharingOneDestinationArrivesWithoutPilingUp) {
  ExpectAnArmyGathersWithoutPilingUp();
}

// Far from the main camera agents steer among their neighbours only in turns.
TEST_F(NavAgentTest, FarFromTheCameraAgentsStillPassEachOtherAndGather) {
  h.world().CreateObject("Camera").AddComponent<Camera>().transform().SetPosition({0, 0, 500});
  ExpectHeadOnAgentsPass();
  // Runs in the world the pair has just left, which works because they were deactivated.
  ExpectAnArmyGathersWithoutPilingUp();
}

// Far from the camera an agent moves every other frame, each move covering both frames, so it
// keeps its speed and arrives when it would near the camera.
TEST_F(NavAgentTest, AFarAgentMovesEveryOtherFrameAtItsSpeedAndArrivesInTime) {
  const Vec3 from{-15, 0, -10}, to{15, 0, -10};
  struct Walk {
    // An arrival of -1 means not there yet; it also ends the loop below once set.
    int moves = 0, arrival = -1;
  };
  auto walk = [&](Vec3 eye) {
    PlaceCamera(eye);
    NavAgent& a = Spawn(from);
    EXPECT_TRUE(a.SetDestination(to));
    Walk w;
    Vec3 last = from;
    for (int frame = 0; frame < 60 * 10 && w.arrival < 0; ++frame) {
      h.StepFrames(1);
      const Vec3 p = a.transform().position();
      // Adds 1 when the position changed since the last frame, which is how skipped frames show
      // up.
      w.moves += p != last;
      last = p;
      if (Distance(p, to) < 1e-3f)
        w.arrival = frame;
      else
        EXPECT_NEAR(glm::length(a.velocity()), a.speed, 0.01f) << "between moves too";
    }
    // Clears the line so the next walk starts from the same place with nobody in the way.
    a.gameObject().SetActive(false);
    return w;
  };
  const Walk near = walk({0, 0, 0});
  const Walk far = walk({0, 0, 500});
  ASSERT_GT(near.arrival, 0);
  // 30 m at 3.5 m a second are 8.57 s, or about 514 frames.
  EXPECT_NEAR(near.arrival, 60 * 30 / 3.5f, 2);
  EXPECT_NEAR(far.arrival, near.arrival, 1);
  // Frames count from 0, so arriving on frame n takes n + 1 moves if none was skipped.
  EXPECT_EQ(near.moves, near.arrival + 1);
  // Around 257 moves for 514 frames, each covering twice the distance.
  EXPECT_NEAR(far.moves, far.arrival / 2, 1);
}

// A far agent does not wait for its turn to take up a changed request.
TEST_F(NavAgentTest, AFarAgentTakesUpAChangedRequestOnThatFrame) {
  PlaceCamera({0, 0, 500});
  struct Case {
    const char* name;
    std::function<void(NavAgent&)> ask;
    float vx;  // of the move that frame, along the walk
  };
  const Case cases[] = {
      {"stop", [](NavAgent& a) { a.isStopped = true; }, 0},
      {"turn back",
       [](NavAgent& a) {
         a.SetDestination({-15, 0, -10});
       },
       -3.5f},
      {"faster", [](NavAgent& a) { a.speed = 7; }, 7},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    NavAgent& a = Spawn({-15, 0, -10});
    ASSERT_TRUE(a.SetDestination({15, 0, -10}));
    h.StepSeconds(1);
    // Step to a frame on which it would wait.
    Vec3 before = a.transform().position();
    // Ends right after a move, which makes the coming frame the one to sit out. Two steps are
    // enough, since a far agent moves on one of any two.
    for (int f = 0; f < 2 && before == a.transform().position(); ++f) h.StepFrames(1);
    before = a.transform().position();
    c.ask(a);
    h.StepFrames(1);
    const Vec3 after = a.transform().position();
    // The velocity takes the new value in full on that frame, with no gradual change.
    EXPECT_NEAR(glm::distance(a.velocity(), Vec3(c.vx, 0, 0)), 0, 0.01f);
    // Stopping leaves the position untouched, while turning back and speeding up must move the
    // agent although it was not its turn.
    EXPECT_EQ(after != before, c.vx != 0);
    if (c.vx == 0) {
      // Ten frames cover several turns, so a move merely put off would show.
      EXPECT_EQ(Trace(a, 10).back(), after) << "and stays";
    }
    a.gameObject().SetActive(false);
  }
}

// Nearness to the camera is looked at as the agent walks: crossing the distance either way
// changes its rate within a few frames.
TEST_F(NavAgentTest, AnAgentCrossingTheFullRateDistanceChangesRate) {
  nav().fullRateDistance = 10;
  const Vec3 eye{15, 0, -10};
  PlaceCamera(eye);
  for (const bool toward : {true, false}) {
    SCOPED_TRACE(toward ? "toward the camera" : "away from it");
    NavAgent& a = Spawn(toward ? Vec3(-15, 0, -10) : Vec3(14, 0, -10));
    ASSERT_TRUE(a.SetDestination(toward ? Vec3(14, 0, -10) : Vec3(-15, 0, -10)));
    const std::vector<Vec3> at = Trace(a, 60 * 8);
    int farRuns = 0, nearStills = 0, nearFrames = 0, farFrames = 0;
    // Skips the first frames, while the rate settles, and keeps f - 2 within the list.
    for (size_t f = 8; f < at.size(); ++f) {
      if (Distance(at[f], at.back()) < 0.5f) break;  // arrived, or nearly
      const bool moved = at[f] != at[f - 1], movedBefore = at[f - 1] != at[f - 2];
      // Uses the place before the step, since that is where the agent stood when it was decided
      // whether to move.
      const float d = glm::length(Vec2(at[f - 1].x - eye.x, at[f - 1].z - eye.z));
      // Between 9.5 and 10.5 m neither rate is required. At 0.058 m a frame, half a metre gives
      // about eight frames to switch.
      if (d > 10.5f) {
        ++farFrames;
        // Two moves in a row break the every-other-frame rule; a single one does not.
        farRuns += moved && movedBefore;
      } else if (d < 9.5f) {
        ++nearFrames;
        nearStills += !moved;
      }
    }
    // Without enough frames on both sides, the zero counts below would prove nothing.
    EXPECT_GT(farFrames, 60);
    EXPECT_GT(nearFrames, 60);
    EXPECT_EQ(farRuns, 0) << "far, it moves every other frame";
    EXPECT_EQ(nearStills, 0) << "near, it moves every frame";
    a.gameObject().SetActive(false);
  }
}

TEST_F(NavAgentTest, ANewMeshPlacesAgentsAfreshAndNoMeshStopsThem) {
  NavAgent& a = Spawn({-10, 0, -10});
  ASSERT_TRUE(a.SetDestination({10, 0, -10}));
  nav().SetMesh(nullptr);
  // Losing the mesh shows at once, with no frame stepped.
  EXPECT_FALSE(a.isOnNavMesh());
  EXPECT_FALSE(a.SetDestination({10, 0, -10}));
  h.StepSeconds(1);
  EXPECT_EQ(a.transform().position(), Vec3(-10, 0, -10));

  testing::TempFolder dir;
  ASSERT_TRUE(nav().LoadLevel(testing::WallLevel(), {}, dir.path()));
  // The agent from before is placed on the new mesh without being created or enabled again.
  EXPECT_TRUE(a.isOnNavMesh());
  EXPECT_TRUE(a.SetDestination({10, 0, -10}));
  // An empty level can't be built. The call fails and leaves no mesh at all, rather than keeping
  // the previous one.
  EXPECT_FALSE(nav().LoadLevel({}, {}, dir.path()));
  EXPECT_EQ(nav().mesh(), nullptr);
  h.ExpectError("Navigation mesh not built");
}

}  // namespace
}  // namespace sf
