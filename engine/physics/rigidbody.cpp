/*
 * Holds a body's settings and passes them to its Bullet body, native_, while there is one.
 * Enabling and disabling the component add and remove the body through the PhysicsEngine. Setters
 * store their value first and then apply it, so settings made without a Bullet body are kept,
 * whereas velocities, forces and torques act on the Bullet body directly and are dropped if it is
 * missing or kinematic.
 */
#include "engine/physics/rigidbody.h"

#include <cmath>

#include "engine/core/log.h"
#include "engine/physics/physics_engine.h"
#include "engine/scene/game_object.h"

namespace sf {

Rigidbody::Rigidbody() = default;

Rigidbody::~Rigidbody() {
  if (!native_) return;
  // Find may come back empty, unlike the use of Of elsewhere, so a body can be destroyed when
  // there is no engine to remove it from.
  if (PhysicsEngine* e = PhysicsEngine::Find(*this)) e->RemoveBody(*this);
}

void Rigidbody::OnEnable() { PhysicsEngine::Of(*this).AddBody(*this); }

void Rigidbody::OnDisable() {
  if (native_) PhysicsEngine::Of(*this).RemoveBody(*this);
}

void Rigidbody::Refresh() {
  if (native_) PhysicsEngine::Of(*this).ApplyBodySettings(*this);
}

void Rigidbody::SetMass(float mass) {
  // The negated comparison also catches NaN, which would pass a plain mass <= 0 test.
  if (!(mass > 0) || !std::isfinite(mass)) {
    Log::Error("Rigidbody on \"{}\": mass must be positive, got {}", gameObject().name(), mass);
    return;
  }
  mass_ = mass;
  Refresh();
}

void Rigidbody::SetKinematic(bool kinematic) {
  // Setting the same value again must not reach the code below, which would stop a moving body.
  if (kinematic == isKinematic_) return;
  isKinematic_ = kinematic;
  if (!native_) return;
  native_->body->setLinearVelocity(btVector3(0, 0, 0));
  native_->body->setAngularVelocity(btVector3(0, 0, 0));
  PhysicsEngine::Of(*this).RebuildBody(*this);
}

void Rigidbody::SetUseGravity(bool use) {
  useGravity_ = use;
  Refresh();
}

void Rigidbody::SetDrag(float drag) {
  // Negative, infinite and NaN values all become 0, without a log entry.
  drag_ = std::isfinite(drag) && drag > 0 ? drag : 0;
  Refresh();
}

void Rigidbody::SetAngularDrag(float drag) {
  angularDrag_ = std::isfinite(drag) && drag > 0 ? drag : 0;
  Refresh();
}

void Rigidbody::SetFreezePosition(glm::bvec3 frozen) {
  freezePosition_ = frozen;
  Refresh();
}

void Rigidbody::SetFreezeRotation(glm::bvec3 frozen) {
  freezeRotation_ = frozen;
  Refresh();
}

Vec3 Rigidbody::velocity() const {
  return native_ && !isKinematic_ ? ToSf(native_->body->getLinearVelocity()) : Vec3(0);
}

void Rigidbody::SetVelocity(Vec3 v) {
  if (!native_ || isKinematic_) return;
  // The factor removes motion along locked axes: with (1, 0, 1), a velocity of (3, 5, 0) becomes
  // (3, 0, 0).
  native_->body->setLinearVelocity(ToBt(v) * native_->body->getLinearFactor());
  // Bullet does not move a sleeping body, so it has to be woken for the new velocity to show.
  native_->body->activate(true);
}

Vec3 Rigidbody::angularVelocity() const {
  return native_ && !isKinematic_ ? ToSf(native_->body->getAngularVelocity()) : Vec3(0);
}

void Rigidbody::SetAngularVelocity(Vec3 w) {
  if (!native_ || isKinematic_) return;
  native_->body->setAngularVelocity(ToBt(w) * native_->body->getAngularFactor());
  native_->body->activate(true);
}

void Rigidbody::AddForce(Vec3 force, ForceMode mode) {
  if (!native_ || isKinematic_) return;
  btRigidBody& b = *native_->body;
  const btVector3 f = ToBt(force);
  // Forces act over the coming step, impulses change the velocity at once. Multiplying by the mass
  // cancels Bullet's division by it: for mass 2, a VelocityChange of 3 is an impulse of 6, which
  // adds 3.
  switch (mode) {
    case ForceMode::Force:
      b.applyCentralForce(f);
      break;
    case ForceMode::Acceleration:
      b.applyCentralForce(f * mass_);
      break;
    case ForceMode::Impulse:
      b.applyCentralImpulse(f);
      break;
    case ForceMode::VelocityChange:
      b.applyCentralImpulse(f * mass_);
      break;
  }
  b.activate(true);
}

void Rigidbody::AddTorque(Vec3 torque, ForceMode mode) {
  if (!native_ || isKinematic_) return;
  btRigidBody& b = *native_->body;
  const btVector3 t = ToBt(torque);
  // Bullet keeps only the inverse world inertia. Inverting it gives the factor that plays the part
  // of the mass in the two modes that ignore inertia.
  const btMatrix3x3 inertia = b.getInvInertiaTensorWorld().inverse();
  switch (mode) {
    case ForceMode::Force:
      b.applyTorque(t);
      break;
    case ForceMode::Acceleration:
      b.applyTorque(inertia * t);
      break;
    case ForceMode::Impulse:
      b.applyTorqueImpulse(t);
      break;
    case ForceMode::VelocityChange:
      b.applyTorqueImpulse(inertia * t);
      break;
  }
  b.activate(true);
}

bool Rigidbody::IsSleeping() const {
  // Kinematic bodies and bodies outside the simulation never count as sleeping.
  return native_ && native_->inWorld && !isKinematic_ && !native_->body->isActive();
}

}  // namespace sf
