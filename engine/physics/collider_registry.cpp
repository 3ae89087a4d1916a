// PhysicsEngine: colliders in and out of the world, and their poses.
#include <utility>

#include "engine/core/prefetch.h"
#include "engine/physics/physics_engine.h"
#include "engine/scene/game_object.h"

namespace sf {
namespace {

// Only this file wakes a standalone object (Bullet wakes no static or kinematic one itself), so
// the flag spares the pass over unmoved ones reading Bullet's side.
void Awaken(ColliderNative& n) {
  n.object->forceActivationState(ACTIVE_TAG);
  n.awake = true;
}

void Rest(ColliderNative& n) {
  if (!n.awake) return;
  n.object->forceActivationState(ISLAND_SLEEPING);
  n.awake = false;
}

// Solid standalone spheres and capsules: the sync pass places them in the proximity index.
bool PlacedBySync(const ColliderNative& n) {
  const ShapeOutline::Kind kind = n.outline.kind;
  return n.standalone && !n.trigger &&
         (kind == ShapeOutline::Kind::Sphere || kind == ShapeOutline::Kind::Capsule);
}

}  // namespace

Rigidbody* PhysicsEngine::FindOwner(const Collider& c) const {
  for (const Transform* t = &c.transform(); t; t = t->parent())
    for (const auto& comp : t->gameObject().components())
      if (auto* rb = dynamic_cast<Rigidbody*>(comp.get()); rb && rb->native_) return rb;
  return nullptr;
}

void PhysicsEngine::AddCollider(Collider& c) {
  if (c.registered()) return;
  const Vec3 scale = AbsScale(c);
  if (!c.native_ || c.native_->scale != scale) {
    std::unique_ptr<NativeShape> shape = c.BuildShape(scale);
    if (!shape) {  // the collider has logged why
      c.native_.reset();
      return;
    }
    if (!c.native_) {
      c.native_ = std::make_unique<ColliderNative>();
      c.native_->tag.collider = &c;
    }
    c.native_->scale = scale;
    c.native_->shape = std::move(shape);
    c.native_->outline = OutlineOf(*c.native_->shape->shape);
  }
  Register(c);
}

void PhysicsEngine::Register(Collider& c) {
  indexFed_ = false;
  ColliderNative& n = *c.native_;
  n.center = c.center();
  n.trigger = c.isTrigger();
  n.rawLayer = c.gameObject().layer();
  n.layer = ValidLayer(c);
  n.slot = colliders_.size();
  n.inWorld = true;
  n.syncedStamp = kUnsynced;
  c.serial_ = nextSerial_++;  // a new identity for its contacts
  colliders_.push_back(&c);
  synced_.push_back({&n, &c.transform()});
  Rigidbody* owner = c.StaticOnly() ? nullptr : FindOwner(c);
  n.owner = owner;
  if (owner) owner->native_->attached.push_back(&c);
  if (owner && !c.isTrigger())
    RebuildBody(*owner);
  else
    AddStandalone(c);
}

void PhysicsEngine::RemoveCollider(Collider& c) {
  if (!c.registered()) return;
  indexFed_ = false;
  ColliderNative& n = *c.native_;
  triggers_.Forget(n.contacts);
  sensors_.Forget(c);
  if (n.standalone) RemoveStandalone(c);
  if (Rigidbody* owner = n.owner; owner && owner->native_) {
    std::erase(owner->native_->attached, &c);
    if (n.body) {
      n.body = nullptr;
      RebuildBody(*owner);
    }
  }
  n.owner = nullptr;
  n.body = nullptr;
  n.inWorld = false;
  const size_t slot = n.slot;
  SwapRemove(colliders_, slot);
  synced_[slot] = synced_.back();
  synced_.pop_back();
  c.serial_ = 0;
}

void PhysicsEngine::DestroyCollider(Collider& c) {
  RemoveCollider(c);
  c.native_.reset();
}

void PhysicsEngine::AddStandalone(Collider& c) {
  indexFed_ = false;
  ColliderNative& n = *c.native_;
  if (!n.object) {
    n.object = std::make_unique<btCollisionObject>();
    n.object->setUserPointer(&n.tag);
  }
  btCollisionObject& obj = *n.object;
  obj.setCollisionShape(n.shape->shape.get());
  int flags =
      n.owner ? btCollisionObject::CF_KINEMATIC_OBJECT : btCollisionObject::CF_STATIC_OBJECT;
  if (c.isTrigger()) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
  obj.setCollisionFlags(flags);
  obj.setWorldTransform(ColliderPose(c));
  // Awake for its first step, so that it meets what already rests around it.
  Awaken(n);
  RefreshTag(n.tag);
  n.staticSolid = !n.tag.trigger && !n.tag.hasBody;
  if (n.staticSolid)
    dynamics_.AddStaticSolid(obj, btBroadphaseProxy::DefaultFilter, btBroadphaseProxy::AllFilter);
  else
    dynamics_.addCollisionObject(&obj, btBroadphaseProxy::DefaultFilter,
                                 btBroadphaseProxy::AllFilter);
  Enlist(n.tag);
  n.standalone = true;
  n.syncedStamp = kUnsynced;
}

void PhysicsEngine::RemoveStandalone(Collider& c) {
  ColliderNative& n = *c.native_;
  stale_.Unmark(c);
  Delist(n.tag);
  dynamics_.removeCollisionObject(n.object.get());
  n.standalone = false;
}

void PhysicsEngine::Refilter(Collider& c) {
  RemoveStandalone(c);
  AddStandalone(c);
}

void PhysicsEngine::RefilterAll() {
  for (Rigidbody* rb : bodies_) RebuildBody(*rb);
  for (Collider* c : colliders_)
    if (c->native_->standalone) Refilter(*c);
}

void PhysicsEngine::ReplaceShape(Collider& c) {
  indexFed_ = false;
  ColliderNative& n = *c.native_;
  if (!n.inWorld) {  // built again when it comes back
    c.native_.reset();
    return;
  }
  const Vec3 scale = AbsScale(c);
  std::unique_ptr<NativeShape> shape = c.BuildShape(scale);
  if (!shape) {
    DestroyCollider(c);
    return;
  }
  n.scale = scale;
  std::swap(n.shape, shape);  // the old one lives until nothing points at it
  n.outline = OutlineOf(*n.shape->shape);
  if (n.standalone)
    Refilter(c);
  else if (n.body)
    RebuildBody(*n.body);
}

// Reads the collider itself only when it changed more than its pose: the pass walks the
// Bullet sides, which keep what it needs.
void PhysicsEngine::SyncCollider(Collider& c, ColliderNative& n, const Transform& t) {
  const bool placedHere = PlacedBySync(n);
  if (!placedHere && !n.trigger) indexedAfterStep_.push_back(&c);
  const uint64_t stamp = t.changeStamp();
  if (stamp == n.syncedStamp) {
    // Unmoved standalone colliders sleep: pairs of sleeping objects keep their contacts.
    if (n.standalone) Rest(n);
    return;
  }
  // A change of layer marks the Transform too.
  if (const int raw = t.layer(); raw != n.rawLayer) {
    n.rawLayer = raw;
    n.layer = ValidLayer(c);
    if (n.body)
      RebuildBody(*n.body);
    else
      Refilter(c);
  }
  const bool fresh = n.syncedStamp == kUnsynced;
  n.syncedStamp = stamp;
  if (glm::abs(t.lossyScale()) != n.scale) {
    ReplaceShape(c);
    if (!c.registered()) return;
  }
  if (n.standalone) {
    btCollisionObject& obj = *n.object;
    const btTransform pose = ColliderPose(t, n.center);
    if (placedHere) sensors_.Place(c, n, pose);
    if (!fresh && obj.getWorldTransform() == pose) {
      Rest(n);
      return;
    }
    obj.setWorldTransform(pose);
    if (n.staticSolid) {
      stale_.Mark(c, n, pose.getOrigin());
      Rest(n);
      return;
    }
    // Awake, so that Bullet's step brings its bounds up to date.
    Awaken(n);
    return;
  }
  if (n.body) SyncPart(c);
}

void PhysicsEngine::Enlist(ObjectTag& tag) {
  tag.partnerLayers = (tag.trigger && tag.hasBody) || tag.dynamic ? tag.layers : 0;
  if (!tag.partnerLayers) return;
  tag.partnerSlot = static_cast<uint32_t>(partners_.size());
  btCollisionObject* object =
      tag.collider ? tag.collider->native_->object.get() : tag.body->native_->body.get();
  partners_.push_back({&tag, object});
}

void PhysicsEngine::Delist(ObjectTag& tag) {
  if (!std::exchange(tag.partnerLayers, 0)) return;
  partners_[tag.partnerSlot] = partners_.back();
  partners_[tag.partnerSlot].tag->partnerSlot = tag.partnerSlot;
  partners_.pop_back();
}

void PhysicsEngine::Freshen(const btVector3& lo, const btVector3& hi, uint32_t layerMask,
                            bool wake) {
  stale_.ForEachIn(lo, hi, layerMask, [&](Collider& c) {
    dynamics_.updateSingleAabb(c.native_->object.get());
    // Near a partner: awake for a step, so that it meets what rests around it.
    if (wake) {
      Awaken(*c.native_);
      dynamics_.WakeForStep(*c.native_->object);
    }
    stale_.Unmark(c);
  });
}

void PhysicsEngine::FreshenNearPartners(float dt) {
  if (stale_.empty()) return;
  for (size_t i = 0; i < partners_.size(); ++i) {
    // What the pass reads of an object (poses, shape, velocities, gravity) lies in its first
    // 512 bytes.
    PrefetchAhead(std::span(partners_), i, 1, [](const Partner& p, int) {
      PrefetchLines(p.tag, sizeof(ObjectTag));
      PrefetchLines(p.object, 512);
    });
    const ObjectTag* tag = partners_[i].tag;
    const btCollisionObject& obj = *partners_[i].object;
    // Bullet's bounds of the step: where it is and, for a body, where it was, widened by what
    // it may move in the step and the contact threshold.
    const btCollisionShape& shape = *obj.getCollisionShape();
    btVector3 lo, hi;
    shape.getAabb(obj.getWorldTransform(), lo, hi);
    btScalar move = 0.05f + gContactBreakingThreshold;
    if (const btRigidBody* rb = btRigidBody::upcast(&obj)) {
      btVector3 lo2, hi2;
      shape.getAabb(rb->getInterpolationWorldTransform(), lo2, hi2);
      lo.setMin(lo2);
      hi.setMax(hi2);
      const btScalar speed = rb->getLinearVelocity().length() + rb->getGravity().length() * dt +
                             rb->getAngularVelocity().length() * (hi - lo).length();
      move += speed * dt;
    }
    const btVector3 widen(move, move, move);
    Freshen(lo - widen, hi + widen, tag->collidesWith, true);
  }
}

}  // namespace sf
