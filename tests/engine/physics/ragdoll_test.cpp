#include <algorithm>
#include <cmath>

#include "engine/physics/joint.h"
#include "physics_fixture.h"

namespace sf::test {
namespace {

// A soldier of eleven bones, each a body with a capsule, linked by cone-twist and hinge joints.
class RagdollTest : public PhysicsTest {
 protected:
  void SetUp() override {
    GameObject& floor = Make("Floor", Vec3(0, -0.5f, 0));
    Box(floor, Vec3(40, 1, 40));
    Bone& hips = AddBone("Hips", nullptr, Vec3(0, 1, 0), 0.15f, 0.3f);
    Bone& chest = AddBone("Chest", &hips, Vec3(0, 0.35f, 0), 0.15f, 0.4f);
    AddBone("Head", &chest, Vec3(0, 0.4f, 0), 0.12f, 0.24f);
    for (float side : {-1.0f, 1.0f}) {
      Bone& upperArm = AddBone("UpperArm", &chest, Vec3(0.25f * side, 0.2f, 0), 0.06f, 0.3f);
      AddBone("ForeArm", &upperArm, Vec3(0, -0.3f, 0), 0.05f, 0.3f, true);
      Bone& thigh = AddBone("Thigh", &hips, Vec3(0.12f * side, -0.1f, 0), 0.08f, 0.45f);
      AddBone("Shin", &thigh, Vec3(0, -0.45f, 0), 0.06f, 0.45f, true);
    }
    SetPhysical(false);
  }

  struct Bone {
    GameObject* go;
    Rigidbody* rb;
    CapsuleCollider* capsule;
    Bone* parent;
    float restDistance;  // to the parent bone, in the bind pose
    Vec3 localPos;
  };

  // A bone hangs down from its joint: the capsule's centre is half a length below it.
  Bone& AddBone(const char* name, Bone* parent, Vec3 localPos, float radius, float length,
                bool hinge = false) {
    GameObject& go =
        world.CreateObject(name, parent ? &parent->go->transform() : &root.transform());
    go.transform().SetLocalPosition(localPos);
    auto& capsule = go.AddComponent<CapsuleCollider>();
    capsule.SetRadius(radius);
    capsule.SetHeight(length);
    capsule.SetCenter(Vec3(0, parent ? -length / 2 : 0, 0));
    Rigidbody& rb = go.AddComponent<Rigidbody>();
    rb.SetMass(parent ? 2 : 8);
    if (parent) {
      Joint& j = hinge ? static_cast<Joint&>(go.AddComponent<HingeJoint>())
                       : go.AddComponent<ConeTwistJoint>();
      j.SetAxis(hinge ? kRight : -kUp);
      j.SetConnectedBody(parent->rb);
    }
    const float rest = parent ? glm::length(localPos) : 0;
    bones.push_back(std::make_unique<Bone>(Bone{&go, &rb, &capsule, parent, rest, localPos}));
    return *bones.back();
  }

  // The game's switch: kinematic limbs with colliders off, or physical limbs with colliders on.
  void SetPhysical(bool physical) {
    for (auto& b : bones) {
      b->rb->SetKinematic(!physical);
      b->capsule->SetEnabled(physical);
    }
  }

  int Linked() const {
    int n = 0;
    for (auto& b : bones)
      n += b->go->GetComponent<Joint>() && b->go->GetComponent<Joint>()->linked();
    return n;
  }
  // How far the worst joint is off its rest distance now.
  float Stretch() const {
    float worst = 0;
    for (auto& b : bones) {
      if (!b->parent) continue;
      const float d =
          glm::distance(b->go->transform().position(), b->parent->go->transform().position());
      worst = std::max(worst, std::abs(d - b->restDistance));
    }
    return worst;
  }
  void ExpectHeldTogether() { EXPECT_LT(Stretch(), 0.05f); }
  void SetSolverIterations(int iterations) {
    for (auto& b : bones)
      if (Joint* j = b->go->GetComponent<Joint>()) j->SetSolverIterations(iterations);
  }
  // Thrown and left to fall: the worst stretch of any joint on the way down.
  float ThrowAndFall() {
    SetPhysical(true);
    Steps(1);
    bones[0]->rb->SetVelocity(Vec3(0, 5, 2));  // a blast throws the main body
    float worst = 0;
    for (int i = 0; i < 200; ++i) {
      Steps(1);
      worst = std::max(worst, Stretch());
    }
    return worst;
  }

  GameObject& root = Make("Soldier");
  std::vector<std::unique_ptr<Bone>> bones;
};

TEST_F(RagdollTest, KinematicLimbsFollowTheAnimation) {
  const Vec3 headStart = bones[2]->go->transform().position();
  for (int i = 1; i <= 50; ++i) {
    root.transform().SetPosition(Vec3(0.1f * i, 0, 0));
    bones[1]->go->transform().SetLocalRotation(AngleAxis(i, kForward));  // the chest sways
    Steps(1);
  }
  EXPECT_NEAR(bones[0]->go->transform().position().x, 5, 1e-4f);
  EXPECT_NEAR(bones[0]->go->transform().position().y, 1, 1e-4f);
  const Vec3 expectedHead = Vec3(5, 1.35f, 0) + AngleAxis(50, kForward) * Vec3(0, 0.4f, 0);
  EXPECT_NEAR(glm::distance(bones[2]->go->transform().position(), expectedHead), 0, 1e-4f);
  EXPECT_NE(headStart, expectedHead);
  for (auto& b : bones) EXPECT_EQ(b->rb->velocity(), Vec3(0));
}

TEST_F(RagdollTest, PhysicalRagdollFallsAndHoldsTogether) {
  Steps(5);
  EXPECT_EQ(Linked(), 0);  // kinematic limbs are not simulated
  SetPhysical(true);
  bones[0]->rb->SetVelocity(Vec3(0, 5, 2));  // a blast throws the main body
  Steps(200);
  EXPECT_EQ(Linked(), 10);
  for (auto& b : bones) {
    SCOPED_TRACE(b->go->name());
    const Vec3 p = b->go->transform().position();
    EXPECT_LT(p.y, 0.7f);    // down on the floor
    EXPECT_GT(p.y, -0.05f);  // not through it
  }
  ExpectHeldTogether();  // joints keep each limb at its socket
  EXPECT_GT(bones[0]->go->transform().position().z, 0.3f);
}

// Fewer solver passes per link are cheaper and looser: one pass lets the limbs fly apart from
// their sockets on the way down; four let them give a few centimetres at the landing and hold
// them at rest as the world's ten do.
TEST_F(RagdollTest, FewerSolverPassesStillHoldTheLimbsTogether) {
  SetSolverIterations(-1);  // refused
  EXPECT_EQ(bones[1]->go->GetComponent<Joint>()->solverIterations(), 0);
  const float full = ThrowAndFall();
  SetPhysical(false);
  for (int passes : {4, 1}) {
    SCOPED_TRACE(passes);
    for (auto& b : bones) {
      b->go->transform().SetLocalPosition(b->localPos);
      b->go->transform().SetLocalRotation(kIdentity);
    }
    SetSolverIterations(passes);
    const float worst = ThrowAndFall();
    if (passes == 4) {
      EXPECT_LT(worst, 0.1f);
      ExpectHeldTogether();
    } else {
      EXPECT_GT(worst, 3 * full);
    }
    SetPhysical(false);
  }
}

// A pooled soldier dies, goes back to its pool alive again and dies once more: its joints
// let go each time their bodies leave the simulation and link again when they come back.
TEST_F(RagdollTest, ARagdollBackFromItsPoolLinksAgain) {
  SetPhysical(true);
  Steps(5);
  EXPECT_EQ(Linked(), 10);
  SetPhysical(false);
  Steps(1);
  EXPECT_EQ(Linked(), 0);
  root.SetActive(false);
  Steps(1);
  root.SetActive(true);
  Steps(1);
  EXPECT_EQ(Linked(), 0);
  SetPhysical(true);
  Steps(200);
  EXPECT_EQ(Linked(), 10);
  ExpectHeldTogether();
}

}  // namespace
}  // namespace sf::test
