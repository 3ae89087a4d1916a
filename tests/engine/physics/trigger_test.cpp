#include "physics_fixture.h"

namespace sf::test {
namespace {

class TriggerTest : public PhysicsTest {
 protected:
  // A 2 m trigger box at the origin and a kinematic ball of radius 0.5 left of it.
  void SetUp() override {
    Box(zone, Vec3(2), true);
    zoneLog = &Add<TriggerLog>(zone);
    Sphere(ball, 0.5f);
    Body(ball, true);
    ballLog = &Add<TriggerLog>(ball);
  }
  GameObject& zone = Make("Zone");
  GameObject& ball = Make("Ball", Vec3(-3.05f, 0, 0));
  TriggerLog* zoneLog = nullptr;
  TriggerLog* ballLog = nullptr;
};

TEST_F(TriggerTest, MovingBodyEntersStaysAndLeavesOnTheExactSteps) {
  // x = -3.05 + 0.2 k: overlapping (|x| < 1.5) for k = 8 .. 22.
  int enterStep = -1, exitStep = -1;
  for (int k = 0; k <= 30; ++k) {
    ball.transform().SetPosition(Vec3(-3.05f + 0.2f * k, 0, 0));
    const size_t before = zoneLog->lines.size();
    Steps(1);
    for (size_t i = before; i < zoneLog->lines.size(); ++i) {
      if (zoneLog->lines[i] == "Enter Ball") enterStep = k;
      if (zoneLog->lines[i] == "Exit Ball") exitStep = k;
    }
  }
  EXPECT_EQ(enterStep, 8);
  EXPECT_EQ(exitStep, 23);
  EXPECT_EQ(zoneLog->Count("Stay Ball"), 15u);
  EXPECT_EQ(zoneLog->lines.front(), "Enter Ball");  // the enter step's stay comes after its enter
  // The body's side hears the same contact, named after the zone.
  EXPECT_EQ(ballLog->Count("Enter Zone"), 1u);
  EXPECT_EQ(ballLog->Count("Stay Zone"), 15u);
  EXPECT_EQ(ballLog->Count("Exit Zone"), 1u);
}

TEST_F(TriggerTest, ContactNeedsABodyOnOneSide) {
  struct Case {
    const char* name;
    bool body, kinematic, character;
    bool expectEnter;
  };
  const Case cases[] = {
      {"static collider", false, false, false, false},
      {"kinematic body", true, true, false, true},
      {"dynamic body", true, false, false, true},
      {"character collider without a body", false, false, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    GameObject& other = Make("Other", Vec3(0.5f, 0, 0));
    if (c.character)
      Add<CharacterController>(other);
    else
      Sphere(other, 0.3f);
    if (c.body) Body(other, c.kinematic, false);
    zoneLog->lines.clear();
    Steps(2);
    EXPECT_EQ(zoneLog->Count("Enter Other"), c.expectEnter ? 1u : 0u);
    world.Destroy(other);
    Steps(1);
  }
}

TEST_F(TriggerTest, IgnoredLayersNeverMeetAndMeetAgainWhenAllowed) {
  physics.layers().SetName(8, "Units");
  physics.layers().SetName(9, "Zones");
  zone.SetLayer(9);
  ball.SetLayer(8);
  physics.layers().IgnoreCollision(8, 9);
  physics.layers().IgnoreCollision(9, 10);
  ball.transform().SetPosition(Vec3(0));
  Steps(3);
  EXPECT_TRUE(zoneLog->lines.empty());
  physics.layers().IgnoreCollision(8, 9, false);
  Steps(1);
  EXPECT_EQ(zoneLog->lines, (std::vector<std::string>{"Enter Ball", "Stay Ball"}));
  // Moving the body to an ignored layer ends the contact with an exit.
  ball.SetLayer(10);
  zoneLog->lines.clear();
  Steps(1);
  EXPECT_EQ(zoneLog->lines, (std::vector<std::string>{"Exit Ball"}));
}

TEST_F(TriggerTest, LeavingTheWorldEndsContactsSilentlyAndComingBackEntersAgain) {
  struct Case {
    const char* name;
    std::function<void()> leave, back;
  };
  const Case cases[] = {
      {"object deactivated", [&] { ball.SetActive(false); }, [&] { ball.SetActive(true); }},
      {"collider disabled", [&] { ball.GetComponent<SphereCollider>()->SetEnabled(false); },
       [&] { ball.GetComponent<SphereCollider>()->SetEnabled(true); }},
      {"zone deactivated", [&] { zone.SetActive(false); }, [&] { zone.SetActive(true); }},
  };
  ball.transform().SetPosition(Vec3(0));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Steps(2);
    zoneLog->lines.clear();
    ballLog->lines.clear();
    c.leave();
    Steps(3);
    EXPECT_TRUE(zoneLog->lines.empty());
    EXPECT_TRUE(ballLog->lines.empty());
    EXPECT_EQ(physics.contactCount(), 0u);
    c.back();
    Steps(1);
    EXPECT_EQ(zoneLog->lines, (std::vector<std::string>{"Enter Ball", "Stay Ball"}));
  }
}

TEST_F(TriggerTest, DestroyedSideIsNeverCalledAndSendsNoExit) {
  ball.transform().SetPosition(Vec3(0));
  Steps(2);
  zoneLog->lines.clear();
  WeakRef<TriggerLog> gone(ballLog);
  world.Destroy(ball);  // at the end of this frame, after its fixed step
  Steps(1);
  EXPECT_FALSE(gone);
  Steps(2);
  EXPECT_EQ(zoneLog->lines, (std::vector<std::string>{"Stay Ball"}));
}

TEST_F(TriggerTest, ObjectDeactivatedByACallbackHearsNothingMoreThatStep) {
  GameObject& shot = Make("Shot", Vec3(10, 0, 0));
  Sphere(shot, 2, true);
  Body(shot, true);
  auto& oneShot = Add<OneShot>(shot);
  auto& shotLog = Add<TriggerLog>(shot);
  for (int i = 0; i < 3; ++i) {
    GameObject& target = Make("Target", Vec3(10.5f + 0.2f * i, 0, 0));
    Sphere(target, 0.5f);
    Body(target, true);
  }
  Steps(2);
  EXPECT_EQ(oneShot.hits, 1);
  EXPECT_TRUE(shotLog.lines.empty());  // after OneShot on the same object: already inactive
}

TEST_F(TriggerTest, ChildColliderReportsItselfToItsObjectAndItsBody) {
  // A unit: kinematic root with a body box, a detector sphere on a child.
  GameObject& unit = Make("Unit", Vec3(20, 0, 0));
  Body(unit, true);
  Box(unit, Vec3(1));
  auto& unitLog = Add<TriggerLog>(unit);
  GameObject& detector = world.CreateObject("Detector", &unit.transform());
  Sphere(detector, 3, true);
  auto& detectorLog = Add<TriggerLog>(detector);
  GameObject& enemy = Make("Enemy", Vec3(22, 0, 0));
  Body(enemy, true);
  CapsuleCollider& hitBox = Add<CapsuleCollider>(enemy);
  Steps(1);
  EXPECT_EQ(hitBox.attachedRigidbody(), enemy.GetComponent<Rigidbody>());
  EXPECT_EQ(detector.GetComponent<SphereCollider>()->attachedRigidbody(),
            unit.GetComponent<Rigidbody>());
  EXPECT_EQ(detectorLog.Count("Enter Enemy"), 1u);
  EXPECT_EQ(unitLog.Count("Enter Enemy"), 1u);
  // The unit's own box and its detector belong to one body and never meet.
  EXPECT_EQ(detectorLog.Count("Enter Unit"), 0u);
}

TEST_F(TriggerTest, EachPartOfABodyIsItsOwnContact) {
  GameObject& truck = Make("Truck", Vec3(40, 0, 0));
  Body(truck, true);
  GameObject& cab = world.CreateObject("Cab", &truck.transform());
  cab.transform().SetLocalPosition(Vec3(-2, 0, 0));
  Box(cab, Vec3(1));
  GameObject& bed = world.CreateObject("Bed", &truck.transform());
  bed.transform().SetLocalPosition(Vec3(2, 0, 0));
  Box(bed, Vec3(1));
  GameObject& gate = Make("Gate", Vec3(42, 0, 0));
  Box(gate, Vec3(1), true);
  auto& gateLog = Add<TriggerLog>(gate);
  Steps(1);
  EXPECT_EQ(gateLog.lines, (std::vector<std::string>{"Enter Bed", "Stay Bed"}));
  truck.transform().SetPosition(Vec3(44, 0, 0));  // now the cab is in the gate
  gateLog.lines.clear();
  Steps(1);
  EXPECT_EQ(gateLog.lines, (std::vector<std::string>{"Exit Bed", "Enter Cab", "Stay Cab"}));
}

TEST_F(TriggerTest, RestingDynamicBodyStaysInsideAfterItFallsAsleep) {
  GameObject& floor = Make("Floor", Vec3(0, -10.5f, 0));
  Box(floor, Vec3(20, 1, 20));
  GameObject& pad = Make("Pad", Vec3(0, -9.5f, 0));
  Box(pad, Vec3(4, 1, 4), true);
  auto& padLog = Add<TriggerLog>(pad);
  GameObject& crate = Make("Crate", Vec3(0, -9.4f, 0));
  Box(crate, Vec3(0.5f));
  Rigidbody& rb = Body(crate, false);
  Steps(250);  // 5 s: long enough to fall asleep
  EXPECT_TRUE(rb.IsSleeping());
  EXPECT_EQ(padLog.Count("Enter Crate"), 1u);
  EXPECT_EQ(padLog.Count("Exit Crate"), 0u);
  EXPECT_EQ(padLog.Count("Stay Crate"), 250u);
}

TEST_F(TriggerTest, RestingBodiesSleepUntilATriggerComesNearAndThenMeetIt) {
  // Coins on a floor, and a collector that drives over them.
  GameObject& floor = Make("Floor", Vec3(0, -20.5f, 0));
  Box(floor, Vec3(40, 1, 40));
  std::vector<Rigidbody*> coins;
  for (int i = 0; i < 3; ++i) {
    GameObject& coin = Make("Coin", Vec3(2.0f * i, -19.6f, 0));
    Sphere(coin, 0.3f);
    coins.push_back(&Body(coin, false));
  }
  GameObject& collector = Make("Collector", Vec3(-10, -19.4f, 0));
  Body(collector, true);
  Sphere(collector, 0.5f, true);
  auto& collectorLog = Add<TriggerLog>(collector);
  Steps(200);  // 4 s: settled and asleep
  for (Rigidbody* coin : coins) EXPECT_TRUE(coin->IsSleeping());
  EXPECT_TRUE(collectorLog.lines.empty());
  EXPECT_EQ(physics.pairTests(), 0u);  // resting on the floor costs nothing

  size_t busiest = 0;
  for (int k = 0; k < 40; ++k) {  // 0.5 m a step along the row
    collector.transform().SetPosition(Vec3(-10 + 0.5f * k, -19.4f, 0));
    Steps(1);
    busiest = std::max(busiest, physics.pairTests());
  }
  EXPECT_GT(busiest, 0u);
  EXPECT_EQ(collectorLog.Count("Enter Coin"), 3u);
  EXPECT_EQ(collectorLog.Count("Exit Coin"), 3u);
  EXPECT_GT(collectorLog.Count("Stay Coin"), 3u);
  for (Rigidbody* coin : coins) EXPECT_TRUE(coin->IsSleeping());  // a trigger pushes nothing
}

TEST_F(TriggerTest, PooledColliderComesBackWithTheSizeItWasGivenWhileAway) {
  ball.transform().SetPosition(Vec3(-2.5f, 0, 0));  // 1 m left of the zone's edge
  auto& sphere = *ball.GetComponent<SphereCollider>();
  Steps(1);
  EXPECT_TRUE(zoneLog->lines.empty());
  for (float radius : {2.0f, 0.5f}) {
    SCOPED_TRACE(radius);
    ball.SetActive(false);
    sphere.SetRadius(radius);
    Steps(1);
    zoneLog->lines.clear();
    ball.SetActive(true);
    Steps(1);
    EXPECT_EQ(zoneLog->Count("Enter Ball"), radius > 1 ? 1u : 0u);
  }
}

// A static wall moved while nothing in Bullet could meet it is still met where it is now:
// by queries, by a trigger on a body and by a dynamic body that come later.
TEST_F(TriggerTest, StaticSolidMovedUnmetIsMetWhereItIsNow) {
  auto makeWall = [&](Vec3 at) {
    GameObject& wall = Make("Wall", at - Vec3(0, 0, 20));
    Box(wall, Vec3(2));
    Steps(2);
    wall.transform().SetPosition(at);
    Steps(3);
  };
  const Vec3 first(20, 0, 10), second(-20, 0, 10);
  makeWall(first);
  EXPECT_TRUE(physics.Raycast(Vec3(20, 0, 0), Vec3(0, 0, 1), 20).has_value());
  EXPECT_TRUE(physics.SphereCast(Vec3(20, 0, 0), 0.2f, Vec3(0, 0, 1), 20).has_value());
  EXPECT_EQ(physics.OverlapSphere(first, 0.5f).size(), 1u);

  GameObject& shot = Make("Shot", first + Vec3(0, 0, 1.2f));
  Body(shot, true);
  Sphere(shot, 0.5f, true);
  auto& shotLog = Add<TriggerLog>(shot);
  Steps(1);
  EXPECT_EQ(shotLog.Count("Enter Wall"), 1u);
  shot.SetActive(false);

  makeWall(second);
  GameObject& crate = Make("Crate", second + Vec3(0, 1.6f, 0));
  Sphere(crate, 0.5f);
  Body(crate, false);
  Steps(50);
  EXPECT_GT(crate.transform().position().y, 1.4f);  // resting on top, not fallen through
}

// Walls walked by code every step while partners of static solids stand far off: each is met
// where it is on that step by a shot flying into it, and where it stopped by queries and a
// falling crate.
TEST_F(TriggerTest, StaticSolidsMovedEveryStepAreMetWhereTheyAreWhilePartnersStandElsewhere) {
  GameObject& far = Make("Far", Vec3(0, 0, 200));
  Sphere(far, 0.5f);
  Body(far, false, false);
  std::vector<GameObject*> walls;
  for (int i = 0; i < 4; ++i) {
    walls.push_back(&Make("Wall", Vec3(0, 0, 10.0f * i + 10)));
    Box(*walls.back(), Vec3(2));
  }
  GameObject& shot = Make("Shot", Vec3(12, 0, 20));
  Body(shot, true);
  Sphere(shot, 0.5f, true);
  auto& shotLog = Add<TriggerLog>(shot);
  float x = 0;
  auto walk = [&] {
    x += 0.1f;
    for (GameObject* wall : walls)
      wall->transform().SetPosition(Vec3(x, 0, wall->transform().position().z));
  };
  for (int step = 0; step < 60; ++step) {
    walk();
    shot.transform().SetPosition(shot.transform().position() - Vec3(0.1f, 0, 0));
    const bool overlaps = shot.transform().position().x - x < 1.5f;
    Steps(1);
    SCOPED_TRACE(step);
    ASSERT_EQ(shotLog.Count("Enter Wall"), overlaps ? 1u : 0u);
  }
  const auto hit = physics.Raycast(Vec3(x - 5, 0, 30), Vec3(1, 0, 0), 10);
  ASSERT_TRUE(hit.has_value());
  EXPECT_NEAR(hit->point.x, x - 1, 1e-3f);
  EXPECT_EQ(physics.OverlapSphere(Vec3(x + 0.9f, 0, 10), 0.2f).size(), 1u);
  EXPECT_FALSE(physics.SphereCast(Vec3(x - 5, 0, 15), 0.2f, Vec3(1, 0, 0), 10).has_value());
  GameObject& crate = Make("Crate", Vec3(x, 2, 40));
  Sphere(crate, 0.5f);
  Body(crate, false);
  Steps(50);
  EXPECT_GT(crate.transform().position().y, 1.4f);  // resting on top, not fallen through
}

}  // namespace
}  // namespace sf::test
