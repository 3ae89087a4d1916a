// PhysicsEngine: joints, linked once both of their bodies are in the world.
#include <algorithm>

#include "engine/physics/joint.h"
#include "engine/physics/physics_engine.h"

namespace sf {

void PhysicsEngine::AddJoint(Joint& j) {
  if (std::find(joints_.begin(), joints_.end(), &j) == joints_.end()) joints_.push_back(&j);
  bodiesEntered_ = true;
}

void PhysicsEngine::RemoveJoint(Joint& j) {
  if (j.native_) Unlink(j);
  std::erase(joints_, &j);
}

void PhysicsEngine::Unlink(Joint& j) {
  dynamics_.removeConstraint(j.native_->constraint.get());
  j.native_.reset();
}

void PhysicsEngine::LinkJoints() {
  if (!bodiesEntered_) return;
  bodiesEntered_ = false;
  auto ready = [](Rigidbody* rb) { return rb && rb->native_ && rb->native_->inWorld; };
  for (Joint* j : joints_) {
    if (j->native_) continue;
    Rigidbody* a = j->GetComponent<Rigidbody>();
    Rigidbody* b = j->connectedBody();
    if (!ready(a) || (b && !ready(b)) || a == b) continue;
    // Stored frames are relative to each Transform; Bullet's are relative to the centre of mass.
    auto frame = [](Vec3 p, const Quat& q, const Rigidbody* rb) {
      btTransform f = ToBt(p, q);
      if (rb) f.setOrigin(f.getOrigin() - ToBt(rb->native_->centerOfMass));
      return f;
    };
    const btTransform fa = frame(j->framePositionA_, j->frameRotationA_, a);
    const btTransform fb = frame(j->framePositionB_, j->frameRotationB_, b);
    std::unique_ptr<btTypedConstraint> c =
        j->Build(*a->native_->body, b ? b->native_->body.get() : nullptr, fa, fb);
    if (!c) continue;
    dynamics_.addConstraint(c.get(), !j->enableCollision());
    j->native_ = std::make_unique<JointNative>();
    j->native_->constraint = std::move(c);
    j->native_->a = a;
    j->native_->b = b;
  }
}

}  // namespace sf
