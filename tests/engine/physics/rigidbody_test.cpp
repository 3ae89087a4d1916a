/*
 * Checks how rigid bodies and their colliders behave, by building small scenes, stepping the
 * physics at 0.02 s a step and comparing positions, velocities and ray hits with values worked out
 * by hand. Scenes come from the fixture's helpers, and changes made through a Transform or a
 * Rigidbody are read back after a step. Tests that run a table of cases in one world either
 * destroy their objects and step once more before the next case, or keep changing the same object.
 */
#include "engine/core/log.h"
#include "physics_fixture.h"

namespace sf::test {
namespace {

class RigidbodyTest : public PhysicsTest {
 protected:
  // Returns the object and not its body, so tests fetch the Rigidbody with GetComponent. Gravity
  // acts on the ball until a test turns it off.
  GameObject& Ball(Vec3 at, float mass = 1) {
    GameObject& go = Make("Ball", at);
    Sphere(go, 0.5f);
    Body(go, false).SetMass(mass);
    return go;
  }
};

TEST_F(RigidbodyTest, GravityPullsDynamicBodiesOnly) {
  struct Case {
    const char* name;
    bool kinematic, gravity;
    float expectY;
  };
  const Case cases[] = {
      {"dynamic falls about 4.9 m in a second", false, true, 5.0f},
      {"gravity off floats", false, false, 10},
      {"kinematic stays on its Transform", true, true, 10},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    GameObject& go = Make("Body", Vec3(0, 10, 0));
    Sphere(go, 0.5f);
    Rigidbody& rb = Body(go, c.kinematic, c.gravity);
    // 50 steps of 0.02 s make one second. Adding up the fall step by step gives about 5.0 m,
    // slightly more than the exact 4.9 m, and the tolerance of 0.15 admits both.
    Steps(50);
    EXPECT_NEAR(go.transform().position().y, c.expectY, 0.15f);
    // An expected height below 10 marks the case that falls; it gains 9.81 m/s in the second.
    EXPECT_NEAR(rb.velocity().y, c.expectY < 10 ? -9.81f : 0, 0.01f);
    world.Destroy(go);
    // Destruction takes effect at the end of a frame, so this step clears the body away before the
    // next case puts one in the same place.
    Steps(1);
  }
}

TEST_F(RigidbodyTest, ForceModesChangeVelocityAsTheirUnitsSay) {
  struct Case {
    ForceMode mode;
    float expectVx;  // mass 2, push of 100 along x, one step of 0.02 s
  };
  // Force gives 100 / 2 * 0.02 = 1, Acceleration drops the mass: 100 * 0.02 = 2, Impulse drops the
  // time: 100 / 2 = 50, and VelocityChange drops both. A mass other than 1 is what keeps the modes
  // apart.
  const Case cases[] = {{ForceMode::Force, 1},
                        {ForceMode::Acceleration, 2},
                        {ForceMode::Impulse, 50},
                        {ForceMode::VelocityChange, 100}};
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.mode));
    GameObject& go = Ball(Vec3(0), 2);
    Rigidbody& rb = *go.GetComponent<Rigidbody>();
    rb.SetUseGravity(false);
    rb.AddForce(Vec3(100, 0, 0), c.mode);
    Steps(1);
    EXPECT_NEAR(rb.velocity().x, c.expectVx, 1e-3f);
    world.Destroy(go);
    Steps(1);
  }
}

TEST_F(RigidbodyTest, FrozenAxesDoNotMove) {
  GameObject& go = Ball(Vec3(0, 5, 0));
  Rigidbody& rb = *go.GetComponent<Rigidbody>();
  // Only y is locked, so gravity must not lower the ball while 1 m/s along x still carries it 1 m
  // in the second.
  rb.SetFreezePosition(glm::bvec3(false, true, false));
  rb.SetFreezeRotation(glm::bvec3(true, true, true));
  rb.SetVelocity(Vec3(1, 0, 0));
  rb.AddTorque(Vec3(0, 10, 0), ForceMode::Impulse);
  Steps(50);
  EXPECT_NEAR(go.transform().position().y, 5, 1e-4f);
  EXPECT_NEAR(go.transform().position().x, 1, 1e-3f);
  EXPECT_NEAR(glm::length(rb.angularVelocity()), 0, 1e-6f);
  // A quaternion and its negative are the same rotation, hence the absolute value of the dot
  // product.
  EXPECT_NEAR(std::abs(glm::dot(go.transform().rotation(), kIdentity)), 1, 1e-5f);
}

TEST_F(RigidbodyTest, DynamicBodiesComeToRestOnStaticGround) {
  // A 1 m box and a hull of the same cube dropped on a box floor and on a triangle floor.
  const std::vector<Vec3> cube = {{-.5f, -.5f, -.5f}, {.5f, -.5f, -.5f}, {-.5f, .5f, -.5f},
                                  {.5f, .5f, -.5f},   {-.5f, -.5f, .5f}, {.5f, -.5f, .5f},
                                  {-.5f, .5f, .5f},   {.5f, .5f, .5f}};
  for (bool meshFloor : {false, true}) {
    for (bool hull : {false, true}) {
      SCOPED_TRACE(std::string(meshFloor ? "mesh floor, " : "box floor, ") +
                   (hull ? "hull" : "box"));
      GameObject& floor = Make("Floor");
      if (meshFloor) {
        floor.AddComponent<MeshCollider>().SetMesh(
            {{-10, 0, -10}, {10, 0, -10}, {10, 0, 10}, {-10, 0, 10}}, {0, 2, 1, 0, 3, 2});
      } else {
        // Centred half a metre down, the 1 m thick box has its top at y = 0, level with the mesh
        // floor, so one expected height serves both.
        floor.transform().SetPosition(Vec3(0, -0.5f, 0));
        Box(floor, Vec3(20, 1, 20));
      }
      GameObject& crate = Make("Crate", Vec3(0, 3, 0));
      if (hull)
        crate.AddComponent<ConvexHullCollider>().SetPoints(cube);
      else
        Box(crate, Vec3(1));
      Rigidbody& rb = Body(crate, false);
      // The crate's underside falls 2.5 m in about 0.7 s, which leaves over 2 s of the 3 s to
      // settle with its centre at 0.5.
      Steps(150);
      EXPECT_NEAR(crate.transform().position().y, 0.5f, 0.03f);
      EXPECT_NEAR(glm::length(rb.velocity()), 0, 0.05f);
      world.Destroy(crate);
      world.Destroy(floor);
      Steps(1);
    }
  }
}

TEST_F(RigidbodyTest, MovingADynamicBodysTransformTeleportsItKeepingItsVelocity) {
  GameObject& go = Ball(Vec3(0));
  Rigidbody& rb = *go.GetComponent<Rigidbody>();
  rb.SetUseGravity(false);
  rb.SetVelocity(Vec3(0, 0, 5));
  Steps(1);
  // This also puts z back to 0, so the next step ends at 5 * 0.02 = 0.1 and not at 0.2.
  go.transform().SetPosition(Vec3(100, 0, 0));
  Steps(1);
  EXPECT_NEAR(go.transform().position().x, 100, 1e-4f);
  EXPECT_NEAR(go.transform().position().z, 0.1f, 1e-4f);
  EXPECT_NEAR(rb.velocity().z, 5, 1e-4f);
}

TEST_F(RigidbodyTest, BecomingDynamicStartsAtRestAndThenTakesAVelocity) {
  GameObject& go = Make("Limb", Vec3(0, 10, 0));
  Sphere(go, 0.2f);
  Rigidbody& rb = Body(go, true);
  for (int i = 1; i <= 5; ++i) {  // carried around by animation
    go.transform().SetPosition(Vec3(i, 10, 0));
    Steps(1);
  }
  // Being carried 1 m a step, or 50 m/s, must not show up as velocity, neither here nor after the
  // switch to dynamic.
  EXPECT_EQ(rb.velocity(), Vec3(0));
  rb.SetKinematic(false);
  EXPECT_EQ(rb.velocity(), Vec3(0));
  rb.SetVelocity(Vec3(0, 45, 0));
  Steps(1);
  // One step at 45 m/s rises 0.9 m, less about 0.004 m for gravity.
  EXPECT_GT(go.transform().position().y, 10.8f);
  EXPECT_NEAR(go.transform().position().x, 5, 1e-4f);
}

TEST_F(RigidbodyTest, ScaleResizesColliders) {
  GameObject& wall = Make("Wall", Vec3(0, 0, 10));
  Box(wall, Vec3(1));
  for (float scale : {1.0f, 4.0f, 0.5f}) {
    SCOPED_TRACE(scale);
    wall.transform().SetLocalScale(Vec3(scale));
    Steps(1);
    auto hit = physics.Raycast(Vec3(0), kForward, 100);
    ASSERT_TRUE(hit);
    // The near face lies half the scaled size before the centre: 9.5, then 8, then 9.75. Going
    // from 4 to 0.5 covers shrinking as well as growing.
    EXPECT_NEAR(hit->distance, 10 - scale / 2, 1e-3f);
  }
}

TEST_F(RigidbodyTest, APartMovedOrTurnedOnItsBodyIsFoundWhereItNowIs) {
  // One box on a child of a kinematic body: it is hit where the child puts it.
  GameObject& carrier = Make("Carrier", Vec3(0, 0, 10));
  Body(carrier, true);
  GameObject& plate = world.CreateObject("Plate", &carrier.transform());
  Box(plate, Vec3(4, 1, 0.2f));
  struct Case {
    const char* name;
    Vec3 localPosition;
    float turnDegrees;     // about y
    float expectDistance;  // along +z from the origin
  };
  // The cases run in order on the same plate. Its near face is half its 0.2 m depth before its
  // centre: 10 - 0.1 = 9.9. Turned by 90 degrees, its 4 m width lies along z, so 12 - 2 = 10.
  const Case cases[] = {
      {"as built", Vec3(0), 0, 9.9f},
      {"moved back", Vec3(0, 0, 2), 0, 11.9f},
      {"turned edge-on", Vec3(0, 0, 2), 90, 10},
      {"turned back", Vec3(0), 0, 9.9f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    plate.transform().SetLocalPosition(c.localPosition);
    plate.transform().SetLocalEulerAngles(Vec3(0, c.turnDegrees, 0));
    Steps(1);
    auto hit = physics.Raycast(Vec3(0), kForward, 100);
    ASSERT_TRUE(hit);
    EXPECT_NEAR(hit->distance, c.expectDistance, 1e-3f);
    // The box sits on the child, yet the hit names the body of the parent.
    EXPECT_EQ(hit->rigidbody(), carrier.GetComponent<Rigidbody>());
  }
}

TEST_F(RigidbodyTest, BadSettingsAreLoggedAndLeaveThingsWorking) {
  LogCapture log;
  GameObject& go = Ball(Vec3(0), 3);
  Rigidbody& rb = *go.GetComponent<Rigidbody>();
  rb.SetMass(0);
  // NaN compares false with every number, so a plain test for mass <= 0 would let it through.
  rb.SetMass(NAN);
  EXPECT_EQ(rb.mass(), 3);
  EXPECT_TRUE(log.Contains("mass must be positive"));

  GameObject& level = Make("Level");
  auto& mesh = level.AddComponent<MeshCollider>();
  // Two vertices cannot serve index 2, so the mesh is refused and stays unregistered.
  mesh.SetMesh({{0, 0, 0}, {1, 0, 0}}, {0, 1, 2});
  EXPECT_TRUE(log.Contains("do not form triangles"));
  EXPECT_FALSE(mesh.registered());
  mesh.SetTrigger(true);
  EXPECT_FALSE(mesh.isTrigger());
  auto& hull = level.AddComponent<ConvexHullCollider>();
  EXPECT_FALSE(hull.registered());  // no points yet
  // Four points that span a volume are enough for the hull to register itself, with no further
  // call.
  hull.SetPoints({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}});
  EXPECT_TRUE(hull.registered());
  // Stepping goes on with the refused mesh still on its object.
  Steps(2);
}

}  // namespace
}  // namespace sf::test
