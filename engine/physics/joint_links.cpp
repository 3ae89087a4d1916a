// PhysicsEngine: joints, linked once both of their bodies are in the world.
#include <algorithm>

#include "engine/physics/joint.h"
#include "engine/physics/physics_engine.h"

namespace sf {

void PhysicsEngine::AddJoint(Joint& j) {
  if (std::find(joints_.begin(), joints_.end(), &j) == joints_.end()) {
    joints_.push_back(&j);
    waiting_.push_back(&j);
  }
  bodiesEntered_ = true;
}

void PhysicsEngine::RemoveJoint(Joint& j) {
  if (j.native_) Unlink(j);
  std::erase(joints_, &j);
  std::erase(waiting_, &j);
}

void PhysicsEngine::Unlink(Joint& j) {
  dynamics_.removeConstraint(j.native_->constraint.get());
  Drop(j);
}

// Forgets a link whose constraint is out of the world; the joint waits to link again.
void PhysicsEngine::Drop(Joint& j) {
  for (Rigidbody* rb : {j.native_->a, j.native_->b})
    if (rb && rb->native_) std::erase(rb->native_->joints, &j);
  j.native_.reset();
  waiting_.push_back(&j);
}

void PhysicsEngine::LinkJoints() {
  if (!bodiesEntered_) return;
  bodiesEntered_ = false;
  auto ready = [](Rigidbody* rb) { return rb && rb->native_ && rb->native_->inWorld; };
  // Only the waiting ones are looked at: a battle's ragdolls hold thousands of linked joints.
  std::erase_if(waiting_, [&](Joint* j) {
    Rigidbody* a = j->GetComponent<Rigidbody>();
    Rigidbody* b = j->connectedBody();
    if (!ready(a) || (b && !ready(b)) || a == b) return false;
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
    if (!c) return false;
    dynamics_.addConstraint(c.get(), !j->enableCollision());
    j->native_ = std::make_unique<JointNative>();
    j->native_->constraint = std::move(c);
    j->native_->a = a;
    j->native_->b = b;
    a->native_->joints.push_back(j);
    if (b) b->native_->joints.push_back(j);
    return true;
  });
}

}  // namespace sf
