#pragma once
// Internal to the physics module: Bullet objects behind PhysicsWorld and the components.
#include <optional>
#include <vector>

#include "engine/physics/bullet_bridge.h"
#include "engine/physics/contact_dispatcher.h"
#include "engine/physics/dynamics_world.h"
#include "engine/physics/pair_filter.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/sensors.h"
#include "engine/physics/stale_bounds.h"
#include "engine/physics/trigger_tracker.h"

namespace sf {

// The Bullet world of one PhysicsWorld and the registrations of its components. Its
// methods live in one file per concern: physics_engine.cpp (the step), collider_registry.cpp,
// body_registry.cpp, joint_links.cpp and physics_queries.cpp. Sensor spheres and the
// proximity index they run on are its Sensors.
class PhysicsEngine {
 public:
  explicit PhysicsEngine(const CollisionLayers& layers);
  ~PhysicsEngine();
  PhysicsEngine(const PhysicsEngine&) = delete;
  PhysicsEngine& operator=(const PhysicsEngine&) = delete;

  static PhysicsEngine& Of(Component& c);
  static PhysicsEngine* Find(Component& c);

  // Colliders: enabled ones are in the world; a disabled one keeps its Bullet side for the
  // next enable, a destroyed one frees it.
  void AddCollider(Collider& c);
  void RemoveCollider(Collider& c);
  void DestroyCollider(Collider& c);
  void ReplaceShape(Collider& c);
  // Bodies.
  void AddBody(Rigidbody& rb);
  void RemoveBody(Rigidbody& rb);
  void RebuildBody(Rigidbody& rb);
  void ApplyBodySettings(Rigidbody& rb);
  // Joints link at the first step at which both bodies are in the world.
  void AddJoint(Joint& j);
  void RemoveJoint(Joint& j);

  Vec3 gravity() const;
  void SetGravity(Vec3 g);
  // Pushes moved Transforms into the simulation.
  void Sync();
  // Sync, one simulation step, write-back, then the step's trigger calls, then the sensors'.
  void Step(float dt);
  void UpdateAabbs() { dynamics_.updateAabbs(); }
  size_t contactCount() const { return triggers_.size(); }
  size_t pairTests() const { return dispatcher_.pairTests(); }

  // Sensor spheres: enabled ones sense from the next step on.
  void AddSensor(SensorSphere& s) { sensors_.Add(s); }
  void RemoveSensor(SensorSphere& s) { sensors_.Remove(s); }
  void ReshapeSensor(SensorSphere& s) { sensors_.Reshape(s); }
  const ProximityIndex& proximity() { return sensors_.index(); }
  size_t sensorContactCount() const { return sensors_.contactCount(); }

  std::optional<RaycastHit> Raycast(Vec3 origin, Vec3 direction, float maxDistance, uint32_t mask,
                                    QueryTriggers triggers);
  std::optional<RaycastHit> SphereCast(Vec3 origin, float radius, Vec3 direction, float maxDistance,
                                       uint32_t mask, QueryTriggers triggers);
  std::vector<Collider*> OverlapSphere(Vec3 center, float radius, uint32_t mask,
                                       QueryTriggers triggers);

 private:
  // Colliders.
  void Register(Collider& c);
  void AddStandalone(Collider& c);
  void RemoveStandalone(Collider& c);
  void Refilter(Collider& c);
  void RefilterAll();
  void SyncCollider(Collider& c, ColliderNative& n, const Transform& t);
  Rigidbody* FindOwner(const Collider& c) const;
  int ValidLayer(const Collider& c) const;
  void RefreshTag(ObjectTag& tag) const;
  // Static solids pair in Bullet only with triggers on a body and dynamic bodies (partners):
  // one moved by code keeps its Bullet bounds where they were until a partner comes near it
  // or a query reaches it, which saves Bullet's broadphase the moving crowds that only
  // sensors and queries meet.
  void Enlist(ObjectTag& tag);
  void Delist(ObjectTag& tag);
  void Freshen(const btVector3& lo, const btVector3& hi, uint32_t layerMask, bool wake);
  void FreshenNearPartners(float dt);
  // Before a query along the segment from a to b, widened by radius.
  void Freshen(const btVector3& a, const btVector3& b, btScalar radius, uint32_t layerMask) {
    btVector3 lo = a, hi = a;
    lo.setMin(b);
    hi.setMax(b);
    const btVector3 widen(radius, radius, radius);
    Freshen(lo - widen, hi + widen, layerMask, false);
  }
  // Bodies.
  void SyncBody(Rigidbody& rb);
  void SyncPart(Collider& c);
  void WriteBack();
  void CollectParts(Rigidbody& rb);
  void BuildShape(Rigidbody& rb);
  // Joints.
  void LinkJoints();
  bool Link(Joint& j);
  void Unlink(Joint& j);
  void Drop(Joint& j);
  void Simulate(Rigidbody& rb, bool inWorld);
  void Wait(Joint& j);
  void StopWaiting(Joint& j);
  void Wake(BodyNative& n);

  const CollisionLayers& layers_;
  TriggerTracker triggers_;
  Sensors sensors_;
  PairFilter filter_;
  btDefaultCollisionConfiguration config_;
  ContactDispatcher dispatcher_{config_, layers_, triggers_};
  btDbvtBroadphase broadphase_;
  btSequentialImpulseConstraintSolver solver_;
  DynamicsWorld dynamics_{&dispatcher_, &broadphase_, &solver_, &config_};
  std::vector<Collider*> colliders_;
  // What the sync pass walks, in the order of colliders_: each one's Bullet side and Transform.
  struct Synced {
    ColliderNative* native;
    const Transform* transform;
  };
  std::vector<Synced> synced_;
  // The sync pass places standalone spheres and capsules in the proximity index; the others,
  // gathered here, are read after the step. Fed while no collider came, went or changed since.
  std::vector<Collider*> indexedAfterStep_;
  bool indexFed_ = false;
  std::vector<Rigidbody*> bodies_;
  // The bodies in the Bullet world: an army's ragdolls wait kinematic and bare outside it.
  std::vector<Rigidbody*> simulated_;
  std::vector<Joint*> joints_;
  // Registered joints not linked yet, unless they wait for a connected body that is out of
  // the world (an army's living ragdolls): those wait in that body's list.
  std::vector<Joint*> waiting_;
  std::vector<TriggerEvent> events_;  // reused each step
  struct MovedBody {
    int depth;
    size_t order;
    Rigidbody* body;
  };
  std::vector<MovedBody> moved_;  // reused each step
  std::vector<Joint*> relinked_;  // scratch of RebuildBody
  struct Partner {
    ObjectTag* tag;
    btCollisionObject* object;  // the tag's
  };
  std::vector<Partner> partners_;  // in the world
  StaleBounds stale_;
  uint64_t nextSerial_ = 1;
  uint64_t layersRevision_ = 0;
  bool bodiesEntered_ = false;  // a body joined the simulation: joints may link now
};

// World pose of a collider's volume: its Transform moved by its centre offset.
btTransform ColliderPose(const Transform& t, Vec3 center);
inline btTransform ColliderPose(const Collider& c) {
  return ColliderPose(c.transform(), c.center());
}
// World pose of a component's Transform, without scale.
btTransform TransformPose(const Component& c);
Vec3 AbsScale(const Component& c);
// Removes the entry at `slot` by moving the last one there, keeping each entry's slot right.
template <class T>
void SwapRemove(std::vector<T*>& list, size_t slot) {
  list[slot] = list.back();
  list.pop_back();
  if (slot < list.size()) NativeOf(*list[slot])->slot = slot;
}

}  // namespace sf
