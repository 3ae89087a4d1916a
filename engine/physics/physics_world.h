#pragma once
#include <limits>
#include <memory>
#include <optional>
#include <vector>

#include "engine/core/math.h"
#include "engine/physics/collision_layers.h"
#include "engine/scene/world.h"

namespace sf {

class Collider;
class ProximityIndex;
class Rigidbody;
class Joint;
class PhysicsEngine;

enum class QueryTriggers { Collide, Ignore };

struct RaycastHit {
  Vec3 point{0};
  Vec3 normal{0};
  float distance = 0;
  Collider* collider = nullptr;
  Rigidbody* rigidbody() const;
};

// The physics of one world: bodies, colliders, joints, trigger contacts and queries.
// It steps once per fixed step in FramePhase::Physics and then sends the trigger calls
// of that step: exits, then enters, then stays (a new contact gets its first stay in the
// step it enters), each in the order of the colliders' registration; then the calls of the
// sensor spheres (see Sensors).
class PhysicsWorld : public Subsystem {
 public:
  explicit PhysicsWorld(World& world);
  ~PhysicsWorld() override;

  World& world() const { return world_; }
  CollisionLayers& layers() { return layers_; }
  const CollisionLayers& layers() const { return layers_; }
  Vec3 gravity() const;
  void SetGravity(Vec3 g);

  // One simulation step of dt seconds with its trigger calls (the frame hook calls it).
  void Step(float dt);
  // Pushes Transform poses into the simulation now; queries otherwise see the poses of
  // the last step.
  void SyncTransforms();

  // The nearest collider along the ray within maxDistance, on a layer in mask. A zero
  // direction or negative distance finds nothing; the distance is capped at 100 km.
  std::optional<RaycastHit> Raycast(Vec3 origin, Vec3 direction,
                                    float maxDistance = std::numeric_limits<float>::infinity(),
                                    uint32_t mask = kAllLayers,
                                    QueryTriggers triggers = QueryTriggers::Collide);
  // The first collider that a sphere of radius touches while it moves from origin along
  // direction for up to maxDistance (the way a fast shot travelled in one step, so that it
  // cannot pass through a thin body unseen); distance is how far the sphere's centre went.
  // Colliders it already touches or overlaps at the origin are not found. Filters as Raycast
  // does.
  std::optional<RaycastHit> SphereCast(Vec3 origin, float radius, Vec3 direction,
                                       float maxDistance = std::numeric_limits<float>::infinity(),
                                       uint32_t mask = kAllLayers,
                                       QueryTriggers triggers = QueryTriggers::Collide);
  // Every collider that overlaps the sphere (touching is not overlapping), on a layer in
  // mask, each once, in the order in which the colliders were registered (enabled).
  std::vector<Collider*> OverlapSphere(Vec3 center, float radius, uint32_t mask = kAllLayers,
                                       QueryTriggers triggers = QueryTriggers::Collide);

  size_t contactCount() const;  // trigger contacts now open
  // The solid colliders as of the last step, for sphere queries by the thousand.
  const ProximityIndex& proximity() const;
  size_t sensorContactCount() const;  // sensor sphere contacts now open
  // Pairs of nearby colliders whose contact the last step tested; resting objects (bodies
  // asleep, colliders unmoved) are not tested against each other.
  size_t pairTests() const;

 private:
  friend class Collider;
  friend class Rigidbody;
  friend class Joint;
  friend class PhysicsEngine;

  World& world_;
  CollisionLayers layers_;
  std::unique_ptr<PhysicsEngine> engine_;
};

}  // namespace sf
