#pragma once
// Internal to the physics module.
#include "engine/physics/bullet_bridge.h"

namespace sf {

// Bullet's world, less its one pass over every body that sleeping ones need not take: the
// prediction of where each body goes in the step. A sleeping body stands still and the step
// moves only awake ones, so its prediction would only write its pose again.
class DynamicsWorld : public btDiscreteDynamicsWorld {
 public:
  using btDiscreteDynamicsWorld::btDiscreteDynamicsWorld;

 protected:
  void predictUnconstraintMotion(btScalar timeStep) override {
    for (int i = 0; i < m_nonStaticRigidBodies.size(); ++i) {
      btRigidBody& body = *m_nonStaticRigidBodies[i];
      if (body.isStaticOrKinematicObject() || !body.isActive()) continue;
      body.applyDamping(timeStep);
      body.predictIntegratedTransform(timeStep, body.getInterpolationWorldTransform());
    }
  }
};

}  // namespace sf
