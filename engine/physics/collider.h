#pragma once
#include <memory>

#include "engine/core/math.h"
#include "engine/scene/component.h"

namespace sf {

class PhysicsWorld;
class Rigidbody;
struct ColliderNative;
struct NativeShape;
class PhysicsEngine;

// A collision volume on an object. It belongs to the nearest active Rigidbody in its
// parents (itself included); without one it is static. Enabling or disabling it (or its
// object) adds it to or takes it from the physics world at once; taking it away ends its
// trigger contacts without exits. A disabled collider keeps its built volume for the next
// enable (pooled objects come back cheaply) unless its size or scale changed meanwhile.
class Collider : public Component {
 public:
  ~Collider() override;

  bool isTrigger() const { return isTrigger_; }
  void SetTrigger(bool trigger);
  // Offset of the volume's centre in the object's local space.
  Vec3 center() const { return center_; }
  void SetCenter(Vec3 center);
  // The body this collider moves with, or null when it is static (or disabled).
  Rigidbody* attachedRigidbody() const;
  // Whether it is in the physics world now (enabled, active, with a usable shape).
  bool registered() const { return serial_ != 0; }
  // Grows with every registration; 0 while not registered. Orders query results.
  uint64_t registrationSerial() const { return serial_; }

  void OnEnable() override;
  void OnDisable() override;

 protected:
  Collider();
  // Subclasses call this after changing a size so that the volume is built again.
  void ShapeChanged();

 private:
  friend class PhysicsEngine;
  friend ColliderNative* NativeOf(const Collider&);
  // The volume in collider-local space with the object's (absolute) scale applied; null
  // while the data forms no volume.
  virtual std::unique_ptr<NativeShape> BuildShape(Vec3 scale) const = 0;
  // A character collider acts as a body of its own for trigger contacts.
  virtual bool CountsAsBody() const { return false; }
  // Triangle meshes stay static even below a Rigidbody.
  virtual bool StaticOnly() const { return false; }

  bool isTrigger_ = false;
  Vec3 center_{0};
  uint64_t serial_ = 0;
  std::unique_ptr<ColliderNative> native_;
};

}  // namespace sf
