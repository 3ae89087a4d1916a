#pragma once
// Internal to the physics module: the only place (with the .cpp files) that sees Bullet.
#include <btBulletCollisionCommon.h>
#include <btBulletDynamicsCommon.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/math.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/trigger_tracker.h"

namespace sf {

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
  const std::vector<Collider*>* parts = nullptr;  // a body's, in the order of its shape
  const Rigidbody* owner = nullptr;
  uint32_t layers = 0;        // one bit per layer of its colliders
  uint32_t collidesWith = 0;  // the layers those layers collide with
  bool trigger = false;
  bool hasBody = false;  // counts as a body for trigger contacts
  bool dynamic = false;
  uint32_t partnerLayers = 0;  // its layers while it is a partner of static solids
  uint32_t partnerSlot = 0;    // in the engine's partners then
};

// A change stamp that no Transform has: the pose was never pushed.
inline constexpr uint64_t kUnsynced = ~uint64_t{0};

// Kept from a collider's first registration until its shape changes or it is destroyed, so
// that a pooled collider goes out of the world and back without being built again.
// What the proximity index reads of a collider's shape, kept next to the collider's other
// Bullet parts so that the index's pass over thousands does not chase each Bullet shape.
struct ShapeOutline {
  enum class Kind : uint8_t { None, Sphere, Capsule, Box };  // None: left out (meshes)
  Kind kind = Kind::None;
  int upAxis = 1;  // a capsule's
  float radius = 0, halfHeight = 0;
  Vec3 boxCentre{0}, boxHalf{0};  // in the shape's own frame; a box, or a hull's bounds
  float reach = 0;                // from the shape's origin to its farthest point, or beyond
};
ShapeOutline OutlineOf(const btCollisionShape& shape);

struct ColliderNative {
  // What the sync pass reads of thousands every step comes first, together, up to `shape`.
  uint64_t syncedStamp = kUnsynced;           // the Transform's change stamp at the last push
  std::unique_ptr<btCollisionObject> object;  // made for a standalone collider, then kept
  Rigidbody* body = nullptr;                  // set for the solid parts of a body's shape
  Vec3 scale{1};
  Vec3 center{0};                     // the collider's, kept current by Collider::SetCenter
  int layer = 0;                      // the layer in use, always valid
  int rawLayer = 0;                   // the object's layer as last seen
  uint32_t indexHandle = UINT32_MAX;  // its slot in the proximity index, once indexed
  uint32_t staleSlot = UINT32_MAX;    // its slot in the engine's StaleBounds
  bool inWorld = false;               // registered: in the list and in Bullet (alone or as a part)
  bool standalone = false;            // `object` is in the Bullet world
  bool awake = false;                 // `object` was woken since it last rested
  bool trigger = false;               // the collider's, as registered
  bool staticSolid = false;  // standalone, neither a trigger nor a body: its bounds may lag
  ShapeOutline outline;      // of shape, set with it
  std::unique_ptr<NativeShape> shape;
  ObjectTag tag;
  TriggerTracker::ContactList contacts;  // open trigger contacts it is the first side of
  Rigidbody* owner = nullptr;            // the attached body, triggers included
  int childIndex = -1;
  btTransform childPose = btTransform::getIdentity();
  size_t slot = 0;
};

struct BodyNative {
  std::unique_ptr<btRigidBody> body;
  btCompoundShape compound{false};  // used when the parts are more than one bare shape
  std::vector<Collider*> parts;     // shape child order
  std::vector<Collider*> attached;  // every collider that moves with it
  ObjectTag tag;
  Vec3 centerOfMass{0};    // in the body's unscaled local frame
  uint32_t layerMask = 0;  // the layers of its parts
  bool inWorld = false;
  bool bare = false;                 // the body's shape is its one part's own shape
  uint64_t syncedStamp = kUnsynced;  // the Transform's change stamp when both last agreed
  Vec3 writtenPosition{0};
  Quat writtenRotation{1, 0, 0, 0};
  size_t slot = 0;
  size_t simulatedSlot = 0;     // in the engine's simulated bodies, while inWorld
  std::vector<Joint*> joints;   // the linked joints that hold it
  std::vector<Joint*> waiters;  // unlinked joints that wait for it to enter the world
};

struct JointNative {
  std::unique_ptr<btTypedConstraint> constraint;
  Rigidbody* a = nullptr;
  Rigidbody* b = nullptr;
};

// The module's own view of the components' Bullet side (null while never registered).
inline ColliderNative* NativeOf(const Collider& c) { return c.native_.get(); }
inline BodyNative* NativeOf(const Rigidbody& rb) { return rb.native_.get(); }

}  // namespace sf
