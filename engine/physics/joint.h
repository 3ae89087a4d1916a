#pragma once
#include <memory>

#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/scene/component.h"

class btTypedConstraint;
class btRigidBody;
class btTransform;

namespace sf {

class Rigidbody;
struct JointNative;
class PhysicsEngine;

// Links the Rigidbody on its own object to connectedBody (or to a fixed point in the
// world when there is none). The rest pose is the pose of both bodies when the link is
// made, which is the first step at which both are in the world.
class Joint : public Component {
 public:
  ~Joint() override;

  Rigidbody* connectedBody() const { return connectedBody_.Get(); }
  void SetConnectedBody(Rigidbody* body);
  // Pivot in the object's local space.
  Vec3 anchor() const { return anchor_; }
  void SetAnchor(Vec3 anchor);
  // Main axis in the object's local space: the twist axis of a cone, the hinge's axis.
  Vec3 axis() const { return axis_; }
  void SetAxis(Vec3 axis);
  // Whether the two linked bodies still collide with each other.
  bool enableCollision() const { return enableCollision_; }
  void SetEnableCollision(bool enable);
  // Passes the solver gives the link each step; 0: the world's own count (10). Fewer cost
  // less and let the link give a little, which a falling limb does not show.
  int solverIterations() const { return solverIterations_; }
  void SetSolverIterations(int iterations);
  bool linked() const { return native_ != nullptr; }

  void OnEnable() override;
  void OnDisable() override;

 protected:
  Joint();
  // Subclasses call this after changing a limit so that the link is made again.
  void Changed();

 private:
  friend class PhysicsEngine;
  // frameA/frameB: the pivot in each body's frame, x along the axis.
  virtual std::unique_ptr<btTypedConstraint> Build(btRigidBody& a, btRigidBody* b,
                                                   const btTransform& frameA,
                                                   const btTransform& frameB) const = 0;

  void CaptureFrames();

  WeakRef<Rigidbody> connectedBody_;
  Vec3 anchor_{0};
  Vec3 axis_{1, 0, 0};
  bool enableCollision_ = false;
  int solverIterations_ = 0;
  bool wanted_ = false;
  bool framesCaptured_ = false;
  // The pivot frame (x along the axis) relative to each body's Transform, or to the world
  // when there is no connected body.
  Vec3 framePositionA_{0}, framePositionB_{0};
  Quat frameRotationA_{1, 0, 0, 0}, frameRotationB_{1, 0, 0, 0};
  std::unique_ptr<JointNative> native_;
  static constexpr size_t kNoSlot = ~size_t{0};
  size_t slot_ = kNoSlot;         // in the engine's joints, while registered
  size_t waitSlot_ = kNoSlot;     // in a list of waiting joints, while unlinked
  Rigidbody* waitsOn_ = nullptr;  // whose list that is: null for the engine's own
};

// A ball joint whose swing stays inside an elliptic cone around the axis and whose twist
// about the axis is limited: shoulders, hips, neck.
class ConeTwistJoint : public Joint {
 public:
  // Half-angles in degrees.
  float swingSpan1() const { return swingSpan1_; }
  float swingSpan2() const { return swingSpan2_; }
  float twistSpan() const { return twistSpan_; }
  void SetLimits(float swingSpan1, float swingSpan2, float twistSpan);

 private:
  std::unique_ptr<btTypedConstraint> Build(btRigidBody& a, btRigidBody* b,
                                           const btTransform& frameA,
                                           const btTransform& frameB) const override;
  float swingSpan1_ = 45;
  float swingSpan2_ = 45;
  float twistSpan_ = 20;
};

// Rotation about the axis only, optionally between two angles: elbows, knees.
class HingeJoint : public Joint {
 public:
  bool useLimits() const { return useLimits_; }
  float minAngle() const { return minAngle_; }
  float maxAngle() const { return maxAngle_; }
  // Degrees; min above max is logged and swapped.
  void SetLimits(float minAngle, float maxAngle);
  void SetUseLimits(bool use);

 private:
  std::unique_ptr<btTypedConstraint> Build(btRigidBody& a, btRigidBody* b,
                                           const btTransform& frameA,
                                           const btTransform& frameB) const override;
  bool useLimits_ = true;
  float minAngle_ = -90;
  float maxAngle_ = 0;
};

}  // namespace sf
