// Our Bullet world against Bullet's own: the same scene must step to the same bits.
#include "engine/physics/dynamics_world.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <vector>

namespace sf::test {
namespace {

// One world and its objects. Static solids are moved by code, woken for the step after a
// move and put to sleep again, as the physics engine does with its static solids.
template <class WorldType>
struct Scene {
  // The world keeps pointers to the configuration, dispatcher, broadphase and solver, so they are
  // declared before it and outlive it.
  btDefaultCollisionConfiguration config;
  btCollisionDispatcher dispatcher{&config};
  btDbvtBroadphase broadphase;
  btSequentialImpulseConstraintSolver solver;
  std::unique_ptr<WorldType> world;
  btBoxShape groundShape{btVector3(30, 1, 30)};
  btSphereShape postShape{0.4f};
  btBoxShape boxShape{btVector3(0.3f, 0.3f, 0.3f)};
  std::vector<std::unique_ptr<btCollisionObject>> statics;
  std::vector<std::unique_ptr<btRigidBody>> bodies;
  std::vector<std::unique_ptr<btPoint2PointConstraint>> links;
  std::vector<btCollisionObject*> woken;

  Scene() {
    broadphase.m_deferedcollide = true;
    world = std::make_unique<WorldType>(&dispatcher, &broadphase, &solver, &config);
    // With this off, a step refreshes the bounds of active objects only. A sleeping static that
    // moves needs the explicit update in MoveStatic.
    world->setForceUpdateAllAabbs(false);
    // The ground takes index 0 in statics, so the first post is number 1. Its half height of 1
    // around y = -1 puts its top at y = 0.
    AddStatic(groundShape, btVector3(0, -1, 0));
  }
  // Members are destroyed in reverse order, so the objects would go before the world that still
  // points to them. Constraints are removed first because they refer to bodies; null entries were
  // removed earlier.
  ~Scene() {
    for (auto& l : links) world->removeConstraint(l.get());
    for (auto& b : bodies)
      if (b) world->removeRigidBody(b.get());
    for (auto& s : statics)
      if (s) world->removeCollisionObject(s.get());
  }

  void AddStatic(btCollisionShape& shape, const btVector3& at) {
    auto& obj = statics.emplace_back(std::make_unique<btCollisionObject>());
    obj->setCollisionShape(&shape);
    obj->setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT);
    obj->setWorldTransform(btTransform(btQuaternion::getIdentity(), at));
    if constexpr (std::is_same_v<WorldType, DynamicsWorld>)
      world->AddStaticSolid(*obj, btBroadphaseProxy::DefaultFilter, btBroadphaseProxy::AllFilter);
    else
      world->addCollisionObject(obj.get(), btBroadphaseProxy::DefaultFilter,
                                btBroadphaseProxy::AllFilter);
    obj->forceActivationState(ISLAND_SLEEPING);
  }
  void AddBody(const btVector3& at) {
    btVector3 inertia;
    boxShape.calculateLocalInertia(1, inertia);
    btRigidBody::btRigidBodyConstructionInfo info(1, nullptr, &boxShape, inertia);
    info.m_startWorldTransform.setOrigin(at);
    bodies.push_back(std::make_unique<btRigidBody>(info));
    world->addRigidBody(bodies.back().get());
  }
  void Link(size_t a, size_t b) {
    // The pivots are the upper edges of two boxes that face each other. Neighbours in Play start
    // 1.5 apart, which leaves a gap of 0.9 in x between the pivots, so the solver has to pull them
    // together.
    links.push_back(std::make_unique<btPoint2PointConstraint>(
        *bodies[a], *bodies[b], btVector3(0.3f, 0.3f, 0), btVector3(-0.3f, 0.3f, 0)));
    world->addConstraint(links.back().get());
  }
  void RemoveStatic(size_t i) {
    world->removeCollisionObject(statics[i].get());
    // The slot stays as null instead of being erased, so later indices keep their meaning in both
    // scenes.
    statics[i].reset();
  }
  void RemoveBody(size_t i) {
    // Links of this body must leave the world before it does, since they hold references to it.
    // Removing body 5, for example, also drops the link between 4 and 5.
    std::erase_if(links, [&](const auto& l) {
      if (&l->getRigidBodyA() != bodies[i].get() && &l->getRigidBodyB() != bodies[i].get())
        return false;
      world->removeConstraint(l.get());
      return true;
    });
    world->removeRigidBody(bodies[i].get());
    bodies[i].reset();
  }
  void MoveStatic(size_t i, const btVector3& by) {
    btCollisionObject& obj = *statics[i];
    obj.getWorldTransform().setOrigin(obj.getWorldTransform().getOrigin() + by);
    world->updateSingleAabb(&obj);
    obj.forceActivationState(ACTIVE_TAG);
    woken.push_back(&obj);
    if constexpr (std::is_same_v<WorldType, DynamicsWorld>) world->WakeForStep(obj);
  }
  void Step() {
    // Zero substeps makes Bullet take exactly one step of the given length, with no leftover time
    // carried over or interpolated.
    world->stepSimulation(1.0f / 60, 0);
    for (btCollisionObject* obj : woken) obj->forceActivationState(ISLAND_SLEEPING);
    woken.clear();
  }
};

// Boxes dropped in stacks onto posts and the ground, some linked in chains; posts and boxes
// come and go between them, so that every removal moves objects in the world's array.
template <class WorldType>
void Play(Scene<WorldType>& s, int step) {
  // Must run with the same steps in the same order on both scenes. The moves on even steps drift
  // posts by 0.05 in x, while the z shifts of 0.04 alternate in sign and cancel out. The moved
  // indices leave out the posts removed at step 30, whose slots are null.
  if (step == 0) {
    for (int i = 0; i < 24; ++i) {
      // A grid of six by four. For i = 8 the post stands at x = -1, z = -1.5, and its box starts
      // 0.1 to the side at y = 3.5, so it lands off centre.
      s.AddStatic(s.postShape, btVector3(float(i % 6) * 1.5f - 4, 0.4f, float(i / 6) * 1.5f - 3));
      s.AddBody(
          btVector3(float(i % 6) * 1.5f - 4 + 0.1f, 1.5f + float(i % 3), float(i / 6) * 1.5f - 3));
    }
    for (size_t i = 0; i + 1 < 12; i += 2) s.Link(i, i + 1);
  }
  if (step == 30)
    for (size_t i : {2u, 7u, 11u, 3u}) s.RemoveStatic(i);
  if (step == 45)
    for (size_t i : {5u, 0u, 17u}) s.RemoveBody(i);
  if (step == 60)
    for (int i = 0; i < 5; ++i) {
      // Emptied slots are not reused: the new boxes get indices 24 to 28 and the new posts 25 to
      // 29.
      s.AddBody(btVector3(float(i) - 2, 4, 0.5f));
      s.AddStatic(s.postShape, btVector3(float(i) - 2.2f, 0.4f, 2));
    }
  // Woken in another order than the array's.
  if (step % 2 == 0)
    for (size_t i : {20u, 4u, 15u, 9u, 1u, 23u, 13u, 6u, 18u})
      s.MoveStatic(i, btVector3(0.05f, 0, step % 4 ? 0.04f : -0.04f));
}

// Stricter than comparing floats: 0 and -0 count as different, and so do the unused fourth
// components.
bool SameBits(const btTransform& a, const btTransform& b) {
  return std::memcmp(&a, &b, sizeof(btTransform)) == 0;
}

TEST(DynamicsWorldTest, StepsExactlyAsBulletsOwnWorldWithStaticSolidsSkipped) {
  Scene<btDiscreteDynamicsWorld> theirs;
  Scene<DynamicsWorld> ours;
  // Counts active bodies over all steps, so that two worlds in which nothing ever moved cannot
  // pass.
  int awake = 0;
  for (int step = 0; step < 150; ++step) {
    Play(theirs, step);
    Play(ours, step);
    theirs.Step();
    ours.Step();
    ASSERT_EQ(theirs.bodies.size(), ours.bodies.size());
    for (size_t i = 0; i < theirs.bodies.size(); ++i) {
      if (!theirs.bodies[i]) continue;
      awake += theirs.bodies[i]->isActive();
      // Stops at the first difference, because a later step would only repeat its consequences.
      ASSERT_TRUE(
          SameBits(theirs.bodies[i]->getWorldTransform(), ours.bodies[i]->getWorldTransform()))
          << "body " << i << " at step " << step;
      ASSERT_EQ(theirs.bodies[i]->getActivationState(), ours.bodies[i]->getActivationState());
    }
    for (size_t i = 0; i < theirs.statics.size(); ++i) {
      if (!theirs.statics[i]) continue;
      // Bullet uses -1 for an object that belongs to no simulation island.
      EXPECT_EQ(ours.statics[i]->getIslandTag(), -1);
      // Stale bounds on a moved post may not show in the boxes' positions yet, so they are
      // compared directly.
      const btBroadphaseProxy& a = *theirs.statics[i]->getBroadphaseHandle();
      const btBroadphaseProxy& b = *ours.statics[i]->getBroadphaseHandle();
      ASSERT_EQ(a.m_aabbMin, b.m_aabbMin) << "post " << i << " at step " << step;
      ASSERT_EQ(a.m_aabbMax, b.m_aabbMax);
    }
    ASSERT_EQ(theirs.world->getPairCache()->getNumOverlappingPairs(),
              ours.world->getPairCache()->getNumOverlappingPairs());
  }
  EXPECT_GT(awake, 0);  // the scene moved
}

}  // namespace
}  // namespace sf::test
