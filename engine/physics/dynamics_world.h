#pragma once
// Internal to the physics module.
#include <vector>

#include "engine/physics/bullet_bridge.h"

namespace sf {

// Bullet's world, less the per-step work that objects standing still need not take.
//
// Static solids (static objects that are no body, moved by code if at all) stay in Bullet's
// object array, so that every other object keeps the place it would have there and the step
// runs in the same order; but the step's passes over that array (kinematic state, bounds,
// islands) walk the other objects only, in array order. A static solid keeps island tag -1
// and companion -2, as those passes would set them. The engine keeps its bounds; those it
// wakes for a step are taken up by the step's bounds pass with the awake objects, as
// Bullet's own pass would.
class DynamicsWorld : public btDiscreteDynamicsWorld {
 public:
  DynamicsWorld(btDispatcher* dispatcher, btBroadphaseInterface* broadphase,
                btConstraintSolver* solver, btCollisionConfiguration* config);
  DynamicsWorld(const DynamicsWorld&) = delete;
  DynamicsWorld& operator=(const DynamicsWorld&) = delete;

  void AddStaticSolid(btCollisionObject& obj, int group, int mask);
  // A static solid woken for the coming step.
  void WakeForStep(btCollisionObject& obj) { woken_.push_back(&obj); }

  void addCollisionObject(btCollisionObject* obj, int group, int mask) override;
  void removeCollisionObject(btCollisionObject* obj) override;
  void removeRigidBody(btRigidBody* body) override;
  void updateAabbs() override;

 protected:
  void saveKinematicState(btScalar timeStep) override;
  void predictUnconstraintMotion(btScalar timeStep) override;

 private:
  class Islands;
  // Every object in the array but the static solids, in array order.
  const std::vector<btCollisionObject*>& Visited();
  void Forget(btCollisionObject& obj);

  std::vector<btCollisionObject*> visited_;  // each one's slot in its user index 2
  bool visitedInOrder_ = true;
  std::vector<btCollisionObject*> woken_;
};

}  // namespace sf
