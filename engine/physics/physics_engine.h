#pragma once
// Internal to the physics module: Bullet objects behind PhysicsWorld and the components.
#include <vector>

#include "engine/physics/bullet_bridge.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/sensors.h"
#include "engine/physics/trigger_tracker.h"

namespace sf {

// Decides which Bullet objects may pair up: layers; a trigger needs a body on one side;
// solids need a dynamic body on one side; colliders of one body never meet.
class PairFilter : public btOverlapFilterCallback {
 public:
  bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override;
};

struct PhysicsEngine {
  PhysicsEngine(World& world, const CollisionLayers& layers);
  ~PhysicsEngine();

  World& world;
  const CollisionLayers& layers;
  PairFilter filter;
  btDefaultCollisionConfiguration config;
  btCollisionDispatcher dispatcher{&config};
  btDbvtBroadphase broadphase;
  btSequentialImpulseConstraintSolver solver;
  btDiscreteDynamicsWorld dynamics{&dispatcher, &broadphase, &solver, &config};
  std::vector<Collider*> colliders;
  std::vector<Rigidbody*> bodies;
  std::vector<Joint*> joints;
  TriggerTracker triggers;
  Sensors sensors;
  std::vector<TriggerContact> overlaps;
  std::vector<TriggerEvent> events;
  uint64_t nextSerial = 1;
  uint64_t layersRevision = 0;
  bool bodiesEntered = false;  // a body joined the simulation: joints may link now

  static PhysicsEngine& Of(Component& c);
  static PhysicsEngine* Find(Component& c);

  // Registration, called by the components.
  void AddCollider(Collider& c);
  void RemoveCollider(Collider& c);
  void ReplaceShape(Collider& c);
  void AddBody(Rigidbody& rb);
  void RemoveBody(Rigidbody& rb);
  void RebuildBody(Rigidbody& rb);
  void AddJoint(Joint& j);
  void RemoveJoint(Joint& j);

  // The pieces of a step.
  void Sync();
  void Step(float dt);

  std::optional<RaycastHit> Raycast(Vec3 origin, Vec3 direction, float maxDistance, uint32_t mask,
                                    QueryTriggers triggers);
  std::optional<RaycastHit> SphereCast(Vec3 origin, float radius, Vec3 direction,
                                       float maxDistance, uint32_t mask, QueryTriggers triggers);
  std::vector<Collider*> OverlapSphere(Vec3 center, float radius, uint32_t mask,
                                       QueryTriggers triggers);

  // Internals.
  void AddStandalone(Collider& c);
  void RemoveStandalone(Collider& c);
  void Refilter(Collider& c);
  void RefilterAll();
  void SyncCollider(Collider& c);
  void LinkJoints();
  void Unlink(Joint& j);
  void ApplyBodySettings(Rigidbody& rb);
  void WriteBack();
  void CollectOverlaps();
  void Deliver();
  void Send(GameObject& go, TriggerPhase phase, const TriggerEvent& e, bool toA);

  template <class T>
  static void SwapRemove(std::vector<T*>& list, size_t slot);
  Rigidbody* FindOwner(const Collider& c) const;
  static bool IsPart(const Collider& c);
  static Collider* Resolve(const ObjectTag& tag, int childIndex);
  static int LayerOf(const Collider& c);
  int ValidLayer(const Collider& c) const;
  void RefreshTag(ObjectTag& tag) const;
  static bool Allows(const ObjectTag& a, const ObjectTag& b);
};

// World pose of a collider's volume: its Transform moved by its centre offset.
btTransform ColliderPose(const Collider& c);
// World pose of a component's Transform, without scale.
btTransform TransformPose(const Component& c);
Vec3 AbsScale(const Component& c);

}  // namespace sf
