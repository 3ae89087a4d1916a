#include "engine/physics/physics_engine.h"

#include <bit>

#include "engine/core/log.h"
#include "engine/core/prefetch.h"
#include "engine/physics/joint.h"
#include "engine/physics/trigger_delivery.h"
#include "engine/scene/game_object.h"

namespace sf {

btTransform TransformPose(const Component& c) {
  return ToBt(c.transform().position(), c.transform().rotation());
}

btTransform ColliderPose(const Transform& t, Vec3 center) {
  return ToBt(t.TransformPoint(center), t.rotation());
}

Vec3 AbsScale(const Component& c) { return glm::abs(c.transform().lossyScale()); }

namespace {

// Bullet's setWorldTransform also counts a revision, which lies lines away from the pose.
struct RevisionOf : btCollisionObject {
  static const int* In(const btCollisionObject& o) { return &(o.*(&RevisionOf::m_updateRevision)); }
};

// What the sync pass reads of a collider, in the stages of PrefetchAhead: 2 its Bullet side
// and its Transform's stamps, world pose and layer, 1 the Bullet object's world transform and
// revision; at 0, four places ahead, a line would come too late.
void PrefetchForSync(const ColliderNative& n, const Transform& t, int stage) {
  if (stage == 0) return;
  if (stage == 2) {
    PrefetchSpan(&n, offsetof(ColliderNative, shape));
    PrefetchSpan(&t, Transform::kPoseBytes);
    return;
  }
  if (const btCollisionObject* obj = n.object.get()) {
    PrefetchSpan(&obj->getWorldTransform(), sizeof(btTransform));
    __builtin_prefetch(RevisionOf::In(*obj), 1);
  }
}

}  // namespace

PhysicsEngine::PhysicsEngine(const CollisionLayers& l) : layers_(l) {
  broadphase_.getOverlappingPairCache()->setOverlapFilterCallback(&filter_);
  broadphase_.m_deferedcollide = true;
  // Bounds of sleeping objects stay put; the colliders moved by code are updated in Sync.
  dynamics_.setForceUpdateAllAabbs(false);
  dynamics_.setGravity(btVector3(0, -9.81f, 0));
  layersRevision_ = layers_.revision();
}

PhysicsEngine::~PhysicsEngine() {
  // Normally empty: scenes unload before the world's services go.
  while (!joints_.empty()) RemoveJoint(*joints_.back());
  while (!colliders_.empty()) RemoveCollider(*colliders_.back());
  while (!bodies_.empty()) RemoveBody(*bodies_.back());
}

PhysicsEngine& PhysicsEngine::Of(Component& c) { return *c.world().Get<PhysicsWorld>().engine_; }

PhysicsEngine* PhysicsEngine::Find(Component& c) {
  PhysicsWorld* pw = c.world().TryGet<PhysicsWorld>();
  return pw ? pw->engine_.get() : nullptr;
}

Vec3 PhysicsEngine::gravity() const { return ToSf(dynamics_.getGravity()); }

void PhysicsEngine::SetGravity(Vec3 g) {
  dynamics_.setGravity(ToBt(g));
  for (Rigidbody* rb : bodies_) ApplyBodySettings(*rb);
}

void PhysicsEngine::RefreshTag(ObjectTag& tag) const {
  if (tag.collider) {
    const ColliderNative& n = *tag.collider->native_;
    tag.layers = 1u << n.layer;
    tag.trigger = tag.collider->isTrigger();
    tag.owner = n.owner;
    tag.hasBody = n.owner != nullptr || tag.collider->CountsAsBody();
    tag.dynamic = false;
  } else {
    const BodyNative& n = *tag.body->native_;
    tag.layers = n.parts.empty() ? 0 : n.layerMask;
    tag.trigger = false;
    tag.owner = tag.body;
    tag.hasBody = true;
    tag.dynamic = !tag.body->isKinematic();
  }
  tag.collidesWith = 0;
  for (uint32_t bits = tag.layers; bits; bits &= bits - 1)
    tag.collidesWith |= layers_.CollisionMask(std::countr_zero(bits));
}

int PhysicsEngine::ValidLayer(const Collider& c) const {
  const int layer = c.gameObject().layer();
  if (CollisionLayers::IsValid(layer)) return layer;
  Log::Warning("Object \"{}\" is on layer {}, outside 0..{}: its colliders use layer 0",
               c.gameObject().name(), layer, CollisionLayers::kCount - 1);
  return 0;
}

void PhysicsEngine::Sync() {
  if (layers_.revision() != layersRevision_) {
    layersRevision_ = layers_.revision();
    RefilterAll();
  }
  for (Rigidbody* rb : simulated_) SyncBody(*rb);
  indexFed_ = true;
  indexedAfterStep_.clear();
  for (size_t i = 0; i < colliders_.size(); ++i) {
    PrefetchAhead(std::span(synced_), i, 3,
                  [](const Synced& e, int s) { PrefetchForSync(*e.native, *e.transform, s); });
    SyncCollider(*colliders_[i], *synced_[i].native, *synced_[i].transform);
  }
  LinkJoints();
}

void PhysicsEngine::Step(float dt) {
  Sync();
  const uint64_t synced = Transform::latestStamp();
  FreshenNearPartners(dt);
  dispatcher_.ResetPairTests();
  dynamics_.stepSimulation(dt, 0);  // no sub-steps: exactly one step of dt
  const bool unmoved = Transform::latestStamp() == synced;
  WriteBack();
  const uint64_t written = Transform::latestStamp();
  triggers_.Finish(events_, HearsStay);
  DeliverTriggers(events_);
  events_.clear();
  // The index holds the poses pushed to Bullet unless a Transform moved since the sync other
  // than by WriteBack (which moves bodies, whose parts are read after it), or a collider came,
  // went or changed.
  const bool fed = indexFed_ && unmoved && Transform::latestStamp() == written;
  sensors_.Step(fed ? indexedAfterStep_ : colliders_, fed, layers_);
}

}  // namespace sf
