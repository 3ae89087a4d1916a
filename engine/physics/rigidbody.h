#pragma once
#include <memory>

#include "engine/core/math.h"
#include "engine/scene/component.h"

namespace sf {

struct BodyNative;
class PhysicsEngine;

enum class ForceMode { Force, Acceleration, Impulse, VelocityChange };

// A simulated body. Dynamic bodies drive their Transform after each physics step (and a
// Transform moved by code teleports the body); kinematic bodies follow their Transform.
class Rigidbody : public Component {
 public:
  Rigidbody();
  ~Rigidbody() override;

  float mass() const { return mass_; }
  // Must be positive; anything else is logged and ignored.
  void SetMass(float mass);
  bool isKinematic() const { return isKinematic_; }
  // Becoming dynamic starts at rest; set a velocity afterwards to throw the body.
  void SetKinematic(bool kinematic);
  bool useGravity() const { return useGravity_; }
  void SetUseGravity(bool use);
  // Linear and angular damping, per second, 0 or more.
  float drag() const { return drag_; }
  void SetDrag(float drag);
  float angularDrag() const { return angularDrag_; }
  void SetAngularDrag(float drag);
  // Frozen axes are world axes.
  glm::bvec3 freezePosition() const { return freezePosition_; }
  void SetFreezePosition(glm::bvec3 frozen);
  glm::bvec3 freezeRotation() const { return freezeRotation_; }
  void SetFreezeRotation(glm::bvec3 frozen);

  // Units per second; zero for kinematic bodies.
  Vec3 velocity() const;
  void SetVelocity(Vec3 v);
  // Radians per second about world axes.
  Vec3 angularVelocity() const;
  void SetAngularVelocity(Vec3 w);
  // Ignored by kinematic and inactive bodies.
  void AddForce(Vec3 force, ForceMode mode = ForceMode::Force);
  void AddTorque(Vec3 torque, ForceMode mode = ForceMode::Force);
  bool IsSleeping() const;

  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class PhysicsEngine;
  friend BodyNative* NativeOf(const Rigidbody&);
  void Refresh();

  float mass_ = 1;
  float drag_ = 0;
  float angularDrag_ = 0.05f;
  bool isKinematic_ = false;
  bool useGravity_ = true;
  glm::bvec3 freezePosition_{false};
  glm::bvec3 freezeRotation_{false};
  std::unique_ptr<BodyNative> native_;
};

}  // namespace sf
