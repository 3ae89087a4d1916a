#pragma once
// Internal to the physics module: the only place (with the .cpp files) that sees Bullet.
#include <btBulletCollisionCommon.h>
#include <btBulletDynamicsCommon.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/math.h"

namespace sf {

class Collider;
class Rigidbody;
class Joint;

inline btVector3 ToBt(Vec3 v) { return {v.x, v.y, v.z}; }
inline Vec3 ToSf(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
inline btQuaternion ToBt(const Quat& q) { return {q.x, q.y, q.z, q.w}; }
inline Quat ToSf(const btQuaternion& q) { return Quat(q.w(), q.x(), q.y(), q.z()); }
inline btTransform ToBt(Vec3 p, const Quat& q) { return btTransform(ToBt(q), ToBt(p)); }

struct NativeShape {
  std::unique_ptr<btCollisionShape> shape;
  std::unique_ptr<btTriangleIndexVertexArray> mesh;  // triangle meshes only
  std::vector<btVector3> vertices;
  std::vector<int> indices;
};

// What a Bullet object stands for: one standalone collider, or a body and its parts, with
// what pair filtering needs (refreshed whenever the object goes into the world).
struct ObjectTag {
  Collider* collider = nullptr;
  Rigidbody* body = nullptr;
  const Rigidbody* owner = nullptr;
  uint32_t layers = 0;        // one bit per layer of its colliders
  uint32_t collidesWith = 0;  // the layers those layers collide with
  bool trigger = false;
  bool hasBody = false;  // counts as a body for trigger contacts
  bool dynamic = false;
};

struct ColliderNative {
  std::unique_ptr<NativeShape> shape;
  std::unique_ptr<btCollisionObject> object;  // standalone colliders only
  ObjectTag tag;
  Rigidbody* body = nullptr;   // set for the solid parts of a body's compound
  Rigidbody* owner = nullptr;  // the attached body, triggers included
  int childIndex = -1;
  int layer = 0;     // the layer in use, always valid
  int rawLayer = 0;  // the object's layer as last seen
  Vec3 scale{1};
  btTransform childPose = btTransform::getIdentity();
  size_t slot = 0;
  uint32_t indexHandle = UINT32_MAX;  // its slot in the proximity index, once indexed
};

struct BodyNative {
  std::unique_ptr<btRigidBody> body;
  btCompoundShape compound{false};
  std::vector<Collider*> parts;     // compound child order
  std::vector<Collider*> attached;  // every collider that moves with it
  ObjectTag tag;
  Vec3 centerOfMass{0};    // in the body's unscaled local frame
  uint32_t layerMask = 0;  // the layers of its parts
  bool inWorld = false;
  Vec3 writtenPosition{0};
  Quat writtenRotation{1, 0, 0, 0};
  size_t slot = 0;
};

}  // namespace sf

namespace sf {

struct JointNative {
  std::unique_ptr<btTypedConstraint> constraint;
  Rigidbody* a = nullptr;
  Rigidbody* b = nullptr;
};

}  // namespace sf
