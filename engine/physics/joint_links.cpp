// PhysicsEngine: joints, linked once both of their bodies are in the world.
#include <algorithm>

#include "engine/physics/joint.h"
#include "engine/physics/physics_engine.h"

namespace sf {

// Joints keep their places in both lists, so that an army's ten thousands come and go in
// constant time.
void PhysicsEngine::AddJoint(Joint& j) {
  if (j.slot_ == Joint::kNoSlot) {
    j.slot_ = joints_.size();
    joints_.push_back(&j);
    Wait(j);
  }
  bodiesEntered_ = true;
}

void PhysicsEngine::RemoveJoint(Joint& j) {
  if (j.slot_ == Joint::kNoSlot) return;
  if (j.native_) Unlink(j);
  StopWaiting(j);
  joints_[j.slot_] = joints_.back();
  joints_[j.slot_]->slot_ = j.slot_;
  joints_.pop_back();
  j.slot_ = Joint::kNoSlot;
}

namespace {
bool OutOfWorld(const Rigidbody* rb) { return rb && NativeOf(*rb) && !NativeOf(*rb)->inWorld; }
}  // namespace

void PhysicsEngine::Wait(Joint& j) {
  Rigidbody* b = j.connectedBody();
  j.waitsOn_ = OutOfWorld(b) ? b : nullptr;
  std::vector<Joint*>& list = j.waitsOn_ ? j.waitsOn_->native_->waiters : waiting_;
  j.waitSlot_ = list.size();
  list.push_back(&j);
}

void PhysicsEngine::StopWaiting(Joint& j) {
  if (j.waitSlot_ == Joint::kNoSlot) return;
  std::vector<Joint*>& list = j.waitsOn_ ? j.waitsOn_->native_->waiters : waiting_;
  list[j.waitSlot_] = list.back();
  list[j.waitSlot_]->waitSlot_ = j.waitSlot_;
  list.pop_back();
  j.waitSlot_ = Joint::kNoSlot;
  j.waitsOn_ = nullptr;
}

// A body entering or leaving the world hands its waiting joints to the engine's list.
void PhysicsEngine::Wake(BodyNative& n) {
  for (Joint* j : n.waiters) {
    j->waitsOn_ = nullptr;
    j->waitSlot_ = waiting_.size();
    waiting_.push_back(j);
  }
  n.waiters.clear();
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
  Wait(j);
}

void PhysicsEngine::LinkJoints() {
  if (!bodiesEntered_) return;
  bodiesEntered_ = false;
  // Only the waiting ones are looked at: a battle's ragdolls hold thousands of linked joints.
  for (size_t i = 0; i < waiting_.size();) {
    Joint& j = *waiting_[i];
    const bool linked = Link(j);
    // Either way the last waiting one takes its place.
    if (linked) {
      StopWaiting(j);
    } else if (OutOfWorld(j.connectedBody())) {
      StopWaiting(j);
      Wait(j);  // from now on in its connected body's list
    } else {
      ++i;
    }
  }
}

bool PhysicsEngine::Link(Joint& j) {
  auto ready = [](Rigidbody* rb) { return rb && rb->native_ && rb->native_->inWorld; };
  Rigidbody* b = j.connectedBody();
  if (b && !ready(b)) return false;  // before the lookup of its own body: most wait on both
  Rigidbody* a = j.GetComponent<Rigidbody>();
  if (!ready(a) || a == b) return false;
  // Stored frames are relative to each Transform; Bullet's are relative to the centre of mass.
  auto frame = [](Vec3 p, const Quat& q, const Rigidbody* rb) {
    btTransform f = ToBt(p, q);
    if (rb) f.setOrigin(f.getOrigin() - ToBt(rb->native_->centerOfMass));
    return f;
  };
  const btTransform fa = frame(j.framePositionA_, j.frameRotationA_, a);
  const btTransform fb = frame(j.framePositionB_, j.frameRotationB_, b);
  std::unique_ptr<btTypedConstraint> c =
      j.Build(*a->native_->body, b ? b->native_->body.get() : nullptr, fa, fb);
  if (!c) return false;
  if (j.solverIterations_ > 0) c->setOverrideNumSolverIterations(j.solverIterations_);
  dynamics_.addConstraint(c.get(), !j.enableCollision());
  j.native_ = std::make_unique<JointNative>();
  j.native_->constraint = std::move(c);
  j.native_->a = a;
  j.native_->b = b;
  a->native_->joints.push_back(&j);
  if (b) b->native_->joints.push_back(&j);
  return true;
}

}  // namespace sf
