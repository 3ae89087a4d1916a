/*
 * Holds a joint's settings and pivot frames, while the PhysicsEngine owns the linking. Enabling
 * captures the frame relative to both bodies and registers the joint; once both bodies are in the
 * world, the engine's LinkJoints calls Build with those frames to get the Bullet constraint.
 * Setters that shape the link go through Changed, which captures the frames again from the current
 * pose and registers the joint anew, so that the next sync can build a new constraint.
 */
#include "engine/physics/joint.h"

#include "engine/core/log.h"
#include "engine/physics/physics_engine.h"
#include "engine/physics/rigidbody.h"
#include "engine/scene/game_object.h"

namespace sf {
namespace {

// A rotation whose x axis is `axis`, with y as close to `hint` as possible.
Quat FrameWithX(Vec3 axis, Vec3 hint) {
  const Vec3 x = glm::normalize(axis);
  // Nearly parallel vectors have a cross product close to zero, which gives no usable z. With axis
  // and hint both straight up, |x.y| is 1 and kForward takes over.
  if (std::abs(glm::dot(x, glm::normalize(hint))) > 0.99f)
    hint = std::abs(x.y) < 0.9f ? kUp : kForward;
  const Vec3 z = glm::normalize(glm::cross(x, hint));
  const Vec3 y = glm::cross(z, x);
  return glm::quat_cast(Mat3(x, y, z));
}

float Radians(float deg) { return glm::radians(deg); }

}  // namespace

Joint::Joint() = default;

Joint::~Joint() {
  // The engine keeps a raw pointer to a registered joint. Find, unlike Of, copes with a
  // PhysicsWorld that is already gone.
  if (PhysicsEngine* e = wanted_ ? PhysicsEngine::Find(*this) : nullptr) e->RemoveJoint(*this);
}

void Joint::OnEnable() {
  if (!GetComponent<Rigidbody>()) {
    Log::Error("Joint on \"{}\" needs a Rigidbody on the same object", gameObject().name());
    return;
  }
  // Frames once captured outlast a disable, so switching the joint off and on keeps its rest pose.
  if (!framesCaptured_) CaptureFrames();
  wanted_ = true;
  PhysicsEngine::Of(*this).AddJoint(*this);
}

void Joint::OnDisable() {
  if (!wanted_) return;
  wanted_ = false;
  PhysicsEngine::Of(*this).RemoveJoint(*this);
}

void Joint::Changed() {
  // Until then the setters only store values; OnEnable captures the frames.
  if (!awoken()) return;
  CaptureFrames();
  if (!wanted_) return;
  PhysicsEngine& e = PhysicsEngine::Of(*this);
  // AddJoint does not relink a joint that is still registered, so the old link must go first.
  e.RemoveJoint(*this);
  e.AddJoint(*this);
}

void Joint::SetConnectedBody(Rigidbody* body) {
  connectedBody_ = body;
  Changed();
}

void Joint::SetAnchor(Vec3 anchor) {
  anchor_ = anchor;
  Changed();
}

void Joint::SetAxis(Vec3 axis) {
  // The negated test refuses NaN as well. The bound is on the squared length, so the axis must be
  // longer than 1e-6.
  if (!(glm::length2(axis) > 1e-12f)) {
    Log::Error("Joint on \"{}\": the axis must not be zero", gameObject().name());
    return;
  }
  axis_ = axis;
  Changed();
}

void Joint::SetEnableCollision(bool enable) {
  enableCollision_ = enable;
  Changed();
}

void Joint::SetSolverIterations(int iterations) {
  if (iterations < 0) {
    Log::Error("Joint on \"{}\": solver iterations must be 0 or more, got {}", gameObject().name(),
               iterations);
    return;
  }
  solverIterations_ = iterations;
  // Takes effect without relinking, so the rest pose stays; -1 returns to the world's count. An
  // unlinked joint gets its count in Link.
  if (native_)
    native_->constraint->setOverrideNumSolverIterations(iterations > 0 ? iterations : -1);
}

void Joint::CaptureFrames() {
  framesCaptured_ = true;
  const Transform& own = transform();
  const Vec3 pivot = own.TransformPoint(anchor_);
  const Quat frame = FrameWithX(own.TransformDirection(axis_), own.up());
  auto relative = [&](const Transform& t, Vec3& p, Quat& q) {
    // Scale is left out, so offsets stay in world units: a pivot at (2, 1, 0) seen from an
    // unrotated object at (2, 0, 0) is (0, 1, 0).
    const Quat inv = glm::inverse(t.rotation());
    p = inv * (pivot - t.position());
    q = inv * frame;
  };
  relative(own, framePositionA_, frameRotationA_);
  if (Rigidbody* b = connectedBody()) {
    relative(b->transform(), framePositionB_, frameRotationB_);
  } else {
    framePositionB_ = pivot;
    frameRotationB_ = frame;
  }
}

void ConeTwistJoint::SetLimits(float swingSpan1, float swingSpan2, float twistSpan) {
  swingSpan1_ = std::abs(swingSpan1);
  swingSpan2_ = std::abs(swingSpan2);
  twistSpan_ = std::abs(twistSpan);
  Changed();
}

std::unique_ptr<btTypedConstraint> ConeTwistJoint::Build(btRigidBody& a, btRigidBody* b,
                                                         const btTransform& frameA,
                                                         const btTransform& frameB) const {
  auto c = std::make_unique<btConeTwistConstraint>(a, b ? *b : btTypedConstraint::getFixedBody(),
                                                   frameA, frameB);
  c->setLimit(Radians(swingSpan1_), Radians(swingSpan2_), Radians(twistSpan_));
  return c;
}

void HingeJoint::SetLimits(float minAngle, float maxAngle) {
  if (minAngle > maxAngle) {
    Log::Warning("Hinge joint on \"{}\": limits {} > {} swapped", gameObject().name(), minAngle,
                 maxAngle);
    std::swap(minAngle, maxAngle);
  }
  minAngle_ = minAngle;
  maxAngle_ = maxAngle;
  Changed();
}

void HingeJoint::SetUseLimits(bool use) {
  useLimits_ = use;
  Changed();
}

std::unique_ptr<btTypedConstraint> HingeJoint::Build(btRigidBody& a, btRigidBody* b,
                                                     const btTransform& frameA,
                                                     const btTransform& frameB) const {
  // Bullet's hinge turns about the frame's z axis; ours about x.
  const btTransform xToZ(btQuaternion(btVector3(0, 1, 0), SIMD_HALF_PI));
  // The quarter turn about y carries z onto x, so the z axis of each product is the joint's axis.
  auto c = std::make_unique<btHingeConstraint>(a, b ? *b : btTypedConstraint::getFixedBody(),
                                               frameA * xToZ, frameB * xToZ);
  if (useLimits_) c->setLimit(Radians(minAngle_), Radians(maxAngle_));
  return c;
}

}  // namespace sf
