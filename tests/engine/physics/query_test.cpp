#include "engine/core/log.h"
#include "engine/physics/proximity_index.h"
#include "physics_fixture.h"

namespace sf::test {
namespace {

class QueryTest : public PhysicsTest {
 protected:
  void SetUp() override {
    physics.layers().SetName(8, "Walls");
    physics.layers().SetName(9, "Zones");
  }
  GameObject& Wall(const std::string& name, Vec3 at, int layer = 0) {
    GameObject& go = Make(name, at);
    go.SetLayer(layer);
    Box(go, Vec3(1));
    return go;
  }
};

TEST_F(QueryTest, RaycastFindsTheNearestColliderOnTheMask) {
  Wall("Near", Vec3(0, 0, 5), 8);
  Wall("Far", Vec3(0, 0, 10));
  GameObject& zone = Make("Zone", Vec3(0, 0, 3));
  zone.SetLayer(9);
  Sphere(zone, 0.5f, true);
  Steps(1);

  struct Case {
    const char* name;
    uint32_t mask;
    QueryTriggers triggers;
    float maxDistance;
    const char* hit;  // null: no hit
    float distance;
  };
  const uint32_t walls = physics.layers().GetMask({"Walls"});
  const Case cases[] = {
      {"all layers hit the trigger", kAllLayers, QueryTriggers::Collide, 100, "Zone", 2.5f},
      {"triggers ignored", kAllLayers, QueryTriggers::Ignore, 100, "Near", 4.5f},
      {"walls only", walls, QueryTriggers::Collide, 100, "Near", 4.5f},
      {"default layer only", 1u, QueryTriggers::Collide, 100, "Far", 9.5f},
      {"too short", walls, QueryTriggers::Collide, 4, nullptr, 0},
      {"unlimited", 1u, QueryTriggers::Collide, std::numeric_limits<float>::infinity(), "Far",
       9.5f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto hit = physics.Raycast(Vec3(0), Vec3(0, 0, 2), c.maxDistance, c.mask, c.triggers);
    if (!c.hit) {
      EXPECT_FALSE(hit);
      continue;
    }
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->collider->gameObject().name(), c.hit);
    EXPECT_NEAR(hit->distance, c.distance, 1e-3f);
    EXPECT_NEAR(hit->point.z, c.distance, 1e-3f);
    EXPECT_NEAR(hit->normal.z, -1, 1e-3f);
  }
}

TEST_F(QueryTest, RaycastReportsTheBodyAndRejectsBadInput) {
  // A body of two parts: the ray names the part it meets.
  GameObject& tank = Wall("Tank", Vec3(5, 0, 0));
  Rigidbody& rb = Body(tank, true);
  GameObject& turret = world.CreateObject("Turret", &tank.transform());
  turret.transform().SetLocalPosition(Vec3(0, 0, 3));
  Box(turret, Vec3(1));
  Steps(1);
  for (float z : {0.0f, 3.0f}) {
    auto hit = physics.Raycast(Vec3(0, 0, z), Vec3(1, 0, 0));
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->collider->gameObject().name(), z == 0 ? "Tank" : "Turret");
    EXPECT_EQ(hit->rigidbody(), &rb);
  }

  LogCapture log;
  EXPECT_FALSE(physics.Raycast(Vec3(0), Vec3(0)));
  EXPECT_FALSE(physics.Raycast(Vec3(0), Vec3(1, 0, 0), -1));
  EXPECT_FALSE(physics.Raycast(Vec3(NAN, 0, 0), Vec3(1, 0, 0)));
  EXPECT_TRUE(log.Contains("non-finite"));
}

TEST_F(QueryTest, OverlapSphereListsEachColliderOnceInRegistrationOrder) {
  // Registered in this order, placed so that distance order differs.
  Wall("First", Vec3(3, 0, 0));
  Wall("Second", Vec3(1, 0, 0), 8);
  GameObject& zone = Make("Third", Vec3(-2, 0, 0));
  Sphere(zone, 0.5f, true);
  Wall("Outside", Vec3(6, 0, 0));
  Wall("Touching", Vec3(0, 0, 4.5f));  // its face lies exactly on the sphere
  // A soldier with two hit volumes on one object is listed twice, once per collider.
  GameObject& soldier = Make("Soldier", Vec3(0, 0, -2));
  Body(soldier, true);
  Sphere(soldier, 0.3f);
  Add<CapsuleCollider>(soldier);
  Steps(1);

  auto names = [&](uint32_t mask, QueryTriggers triggers) {
    std::vector<std::string> out;
    for (Collider* c : physics.OverlapSphere(Vec3(0), 4, mask, triggers))
      out.push_back(c->gameObject().name());
    return out;
  };
  using V = std::vector<std::string>;
  EXPECT_EQ(names(kAllLayers, QueryTriggers::Collide),
            (V{"First", "Second", "Third", "Soldier", "Soldier"}));
  EXPECT_EQ(names(kAllLayers, QueryTriggers::Ignore), (V{"First", "Second", "Soldier", "Soldier"}));
  EXPECT_EQ(names(physics.layers().GetMask({"Walls"}), QueryTriggers::Collide), (V{"Second"}));
}

TEST_F(QueryTest, OverlapSphereFollowsReactivationAndRejectsBadRadius) {
  GameObject& a = Wall("A", Vec3(1, 0, 0));
  Wall("B", Vec3(-1, 0, 0));
  a.SetActive(false);
  a.SetActive(true);  // registered again: now after B
  std::vector<std::string> out;
  for (Collider* c : physics.OverlapSphere(Vec3(0), 2)) out.push_back(c->gameObject().name());
  EXPECT_EQ(out, (std::vector<std::string>{"B", "A"}));

  LogCapture log;
  EXPECT_TRUE(physics.OverlapSphere(Vec3(0), -1).empty());
  EXPECT_TRUE(log.Contains("radius"));
  EXPECT_EQ(physics.OverlapSphere(Vec3(1, 0, 0), 0).size(), 1u);  // a point inside A
}

TEST_F(QueryTest, LayerNamesAndMasks) {
  CollisionLayers& layers = physics.layers();
  EXPECT_EQ(layers.NameToLayer("Default"), 0);
  EXPECT_EQ(layers.NameToLayer("Walls"), 8);
  EXPECT_EQ(layers.NameToLayer("Nope"), -1);
  LogCapture log;
  EXPECT_EQ(layers.GetMask({"Walls", "Nope", "Zones"}), (1u << 8) | (1u << 9));
  EXPECT_TRUE(log.Contains("Unknown layer \"Nope\""));
  EXPECT_FALSE(layers.SetName(32, "TooFar"));
  EXPECT_FALSE(layers.SetName(3, "Walls"));  // taken by 8
  layers.IgnoreCollision(8, 9);
  EXPECT_FALSE(layers.Collides(9, 8));
  EXPECT_TRUE(layers.Collides(8, 8));
  layers.IgnoreCollision(40, 1);
  EXPECT_TRUE(log.Contains("valid layers are 0..31"));
}

// The sync pass keeps copies of what it reads of a collider each step: a new layer or centre
// that comes without a move still reaches Bullet and the proximity index by the next step.
TEST_F(QueryTest, ColliderLayerOrCentreChangedAloneIsSeenAtTheNextStep) {
  GameObject& ball = Make("Ball", Vec3(0, 0, 5));
  SphereCollider& sphere = Sphere(ball, 0.5f);
  Steps(1);
  const uint32_t walls = physics.layers().GetMask({"Walls"});
  auto distance = [&] {
    const auto hit = physics.Raycast(Vec3(0), Vec3(0, 0, 1), 100, walls);
    return hit ? hit->distance : -1.0f;
  };
  auto indexed = [&](Vec3 at) {
    int found = 0;
    physics.proximity().ForEachNear(at, 0.1f, walls, [&](Collider&, uint32_t) { ++found; });
    return found;
  };
  ASSERT_EQ(distance(), -1);
  ASSERT_EQ(indexed(Vec3(0, 0, 5)), 0);
  ball.SetLayer(8);
  Steps(1);
  EXPECT_NEAR(distance(), 4.5f, 1e-4f);
  EXPECT_EQ(indexed(Vec3(0, 0, 5)), 1);
  sphere.SetCenter(Vec3(0, 0, 2));
  Steps(1);
  EXPECT_NEAR(distance(), 6.5f, 1e-4f);
  EXPECT_EQ(indexed(Vec3(0, 0, 5)), 0);
  EXPECT_EQ(indexed(Vec3(0, 0, 7)), 1);
}

// The fastest shot the game fires flies 100 m/s: 2 m a fixed step, far more than a body is
// thick. Sweeping the way of each step finds the body that the step's end points straddle.
TEST_F(QueryTest, SphereCastOverAStepOfTheFastestShotDoesNotTunnel) {
  constexpr float kTopSpeed = 100, kShotRadius = 0.1f;
  const float step = kTopSpeed * static_cast<float>(Clock::kFixedStep);
  GameObject& plate = Wall("Plate", Vec3(0, 0, 0.7f), 8);
  plate.transform().SetLocalScale(Vec3(1, 1, 0.05f));       // a 5 cm plate across the way
  GameObject& ghost = Wall("Ghost", Vec3(0, 0, -0.5f), 9);  // on a layer the shot ignores
  ghost.transform().SetLocalScale(Vec3(1, 1, 0.05f));
  Steps(1);
  const uint32_t walls = physics.layers().GetMask({"Walls"});
  const Vec3 from(0, 0, -1), to = from + Vec3(0, 0, step);
  ASSERT_TRUE(physics.OverlapSphere(from, kShotRadius, walls).empty());
  ASSERT_TRUE(physics.OverlapSphere(to, kShotRadius, walls).empty());

  auto hit = physics.SphereCast(from, kShotRadius, to - from, step, walls);
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->collider->gameObject().name(), "Plate");
  EXPECT_NEAR(hit->distance, 1.7f - 0.025f - kShotRadius, 1e-3f);
  EXPECT_NEAR(hit->point.z, 0.7f - 0.025f, 1e-3f);
  EXPECT_NEAR(hit->normal.z, -1, 1e-3f);
  // Short of the plate, or going the other way, it finds nothing; bad input is refused.
  EXPECT_FALSE(physics.SphereCast(from, kShotRadius, to - from, 1.5f, walls));
  EXPECT_FALSE(physics.SphereCast(from, kShotRadius, from - to, step, walls));
  LogCapture log;
  EXPECT_FALSE(physics.SphereCast(from, -1, to - from, step, walls));
  EXPECT_TRUE(log.Contains("SphereCast needs"));
  EXPECT_FALSE(physics.SphereCast(from, kShotRadius, Vec3(0), step, walls));
}

// A shot that touches a body it may pass (a friend, the ground) sweeps on from just past the
// touch: the body it starts on is not found again, what lies beyond is.
TEST_F(QueryTest, SphereCastFromTouchingABodyFindsWhatLiesBeyond) {
  GameObject& ground = Wall("Ground", Vec3(0, -0.5f, 0));
  ground.transform().SetLocalScale(Vec3(40, 1, 40));
  Wall("Beyond", Vec3(0, 0.5f, 5));
  Steps(1);
  struct Case {
    const char* name;
    Vec3 from, direction;
  };
  const Case cases[] = {
      {"skimming", Vec3(0, 0.099f, -2), Vec3(0, 0, 1)},
      {"sinking in", Vec3(0, 0.099f, -2), Vec3(0, -0.02f, 1)},
      {"rising out", Vec3(0, 0.05f, -2), Vec3(0, 0.02f, 1)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const auto hit = physics.SphereCast(c.from, 0.1f, c.direction, 10);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->collider->gameObject().name(), "Beyond");
  }
}

}  // namespace
}  // namespace sf::test
