#include "engine/physics/physics_world.h"

#include <algorithm>
#include <bit>
#include <cmath>

#include "engine/core/log.h"
#include "engine/physics/collider.h"
#include "engine/physics/joint.h"
#include "engine/physics/physics_engine.h"
#include "engine/physics/rigidbody.h"
#include "engine/scene/game_object.h"

namespace sf {

Rigidbody* RaycastHit::rigidbody() const {
  return collider ? collider->attachedRigidbody() : nullptr;
}

btTransform TransformPose(const Component& c) {
  return ToBt(c.transform().position(), c.transform().rotation());
}

btTransform ColliderPose(const Collider& c) {
  const Transform& t = c.transform();
  return ToBt(t.TransformPoint(c.center()), t.rotation());
}

Vec3 AbsScale(const Component& c) { return glm::abs(c.transform().lossyScale()); }

// ---------------------------------------------------------------- PhysicsWorld

PhysicsWorld::PhysicsWorld(World& world)
    : world_(world), engine_(std::make_unique<PhysicsEngine>(world, layers_)) {
  world.AddPhaseHook(FramePhase::Physics, [this] { Step(static_cast<float>(Clock::kFixedStep)); });
}

PhysicsWorld::~PhysicsWorld() = default;

Vec3 PhysicsWorld::gravity() const { return ToSf(engine_->dynamics.getGravity()); }

void PhysicsWorld::SetGravity(Vec3 g) {
  engine_->dynamics.setGravity(ToBt(g));
  for (Rigidbody* rb : engine_->bodies) engine_->ApplyBodySettings(*rb);
}

void PhysicsWorld::Step(float dt) {
  if (!(dt > 0)) return;
  engine_->Step(dt);
}

void PhysicsWorld::SyncTransforms() {
  engine_->Sync();
  engine_->dynamics.updateAabbs();
}

size_t PhysicsWorld::contactCount() const { return engine_->triggers.size(); }

// ---------------------------------------------------------------- filtering

bool PairFilter::needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const {
  const auto* o0 = static_cast<const btCollisionObject*>(p0->m_clientObject);
  const auto* o1 = static_cast<const btCollisionObject*>(p1->m_clientObject);
  const auto* t0 = static_cast<const ObjectTag*>(o0->getUserPointer());
  const auto* t1 = static_cast<const ObjectTag*>(o1->getUserPointer());
  return t0 && t1 && PhysicsEngine::Allows(*t0, *t1);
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
    tag.collidesWith |= layers.CollisionMask(std::countr_zero(bits));
}

bool PhysicsEngine::Allows(const ObjectTag& a, const ObjectTag& b) {
  if (a.owner && a.owner == b.owner) return false;
  if (!(a.collidesWith & b.layers)) return false;
  if (a.trigger || b.trigger) return a.hasBody || b.hasBody;
  return a.dynamic || b.dynamic;
}

int PhysicsEngine::ValidLayer(const Collider& c) const {
  const int layer = c.gameObject().layer();
  if (CollisionLayers::IsValid(layer)) return layer;
  Log::Warning("Object \"{}\" is on layer {}, outside 0..{}: its colliders use layer 0",
               c.gameObject().name(), layer, CollisionLayers::kCount - 1);
  return 0;
}

// ---------------------------------------------------------------- engine

template <class T>
void PhysicsEngine::SwapRemove(std::vector<T*>& list, size_t slot) {
  list[slot] = list.back();
  list.pop_back();
  if (slot < list.size()) list[slot]->native_->slot = slot;
}

PhysicsEngine::PhysicsEngine(World& w, const CollisionLayers& l) : world(w), layers(l) {
  broadphase.getOverlappingPairCache()->setOverlapFilterCallback(&filter);
  broadphase.m_deferedcollide = true;
  dynamics.setGravity(btVector3(0, -9.81f, 0));
  layersRevision = layers.revision();
}

PhysicsEngine::~PhysicsEngine() {
  // Normally empty: scenes unload before the world's services go.
  while (!joints.empty()) RemoveJoint(*joints.back());
  while (!colliders.empty()) RemoveCollider(*colliders.back());
  while (!bodies.empty()) RemoveBody(*bodies.back());
}

PhysicsEngine& PhysicsEngine::Of(Component& c) { return *c.world().Get<PhysicsWorld>().engine_; }

PhysicsEngine* PhysicsEngine::Find(Component& c) {
  PhysicsWorld* pw = c.world().TryGet<PhysicsWorld>();
  return pw ? pw->engine_.get() : nullptr;
}

Rigidbody* PhysicsEngine::FindOwner(const Collider& c) const {
  for (const Transform* t = &c.transform(); t; t = t->parent())
    for (const auto& comp : t->gameObject().components())
      if (auto* rb = dynamic_cast<Rigidbody*>(comp.get()); rb && rb->native_) return rb;
  return nullptr;
}

Collider* PhysicsEngine::Resolve(const ObjectTag& tag, int childIndex) {
  if (tag.collider) return tag.collider;
  const auto& parts = tag.body->native_->parts;
  if (childIndex >= 0 && childIndex < static_cast<int>(parts.size())) return parts[childIndex];
  return parts.size() == 1 ? parts.front() : nullptr;
}

// ---------------------------------------------------------------- colliders

void PhysicsEngine::AddCollider(Collider& c) {
  if (c.native_) return;
  auto n = std::make_unique<ColliderNative>();
  n->scale = AbsScale(c);
  n->shape = c.BuildShape(n->scale);
  if (!n->shape) return;  // the collider has logged why
  n->rawLayer = c.gameObject().layer();
  n->layer = ValidLayer(c);
  n->tag.collider = &c;
  n->slot = colliders.size();
  c.native_ = std::move(n);
  c.serial_ = nextSerial++;  // a new identity for its contacts
  colliders.push_back(&c);
  Rigidbody* owner = c.StaticOnly() ? nullptr : FindOwner(c);
  c.native_->owner = owner;
  if (owner) owner->native_->attached.push_back(&c);
  if (owner && !c.isTrigger())
    RebuildBody(*owner);
  else
    AddStandalone(c);
}

void PhysicsEngine::RemoveCollider(Collider& c) {
  if (!c.native_) return;
  ColliderNative& n = *c.native_;
  if (n.object) RemoveStandalone(c);
  if (Rigidbody* owner = n.owner; owner && owner->native_) {
    std::erase(owner->native_->attached, &c);
    if (n.body) {
      n.body = nullptr;
      RebuildBody(*owner);  // the compound lets go of this shape before it is freed
    }
  }
  sensors.index().Forget(c);
  SwapRemove(colliders, n.slot);
  c.native_.reset();
  c.serial_ = 0;
}

void PhysicsEngine::AddStandalone(Collider& c) {
  ColliderNative& n = *c.native_;
  auto obj = std::make_unique<btCollisionObject>();
  obj->setCollisionShape(n.shape->shape.get());
  obj->setUserPointer(&n.tag);
  int flags =
      n.owner ? btCollisionObject::CF_KINEMATIC_OBJECT : btCollisionObject::CF_STATIC_OBJECT;
  if (c.isTrigger()) {
    flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    // A trigger never sleeps, so a body resting inside it stays inside.
    obj->setActivationState(DISABLE_DEACTIVATION);
  }
  obj->setCollisionFlags(flags);
  obj->setWorldTransform(ColliderPose(c));
  RefreshTag(n.tag);
  dynamics.addCollisionObject(obj.get(), btBroadphaseProxy::DefaultFilter,
                              btBroadphaseProxy::AllFilter);
  n.object = std::move(obj);
}

void PhysicsEngine::RemoveStandalone(Collider& c) {
  ColliderNative& n = *c.native_;
  dynamics.removeCollisionObject(n.object.get());
  n.object.reset();
}

void PhysicsEngine::Refilter(Collider& c) {
  btCollisionObject* obj = c.native_->object.get();
  dynamics.removeCollisionObject(obj);
  RefreshTag(c.native_->tag);
  dynamics.addCollisionObject(obj, btBroadphaseProxy::DefaultFilter, btBroadphaseProxy::AllFilter);
}

void PhysicsEngine::RefilterAll() {
  for (Rigidbody* rb : bodies) RebuildBody(*rb);
  for (Collider* c : colliders)
    if (c->native_->object) Refilter(*c);
}

void PhysicsEngine::ReplaceShape(Collider& c) {
  ColliderNative& n = *c.native_;
  const Vec3 scale = AbsScale(c);
  std::unique_ptr<NativeShape> shape = c.BuildShape(scale);
  if (!shape) {
    RemoveCollider(c);
    return;
  }
  n.scale = scale;
  std::swap(n.shape, shape);  // the old one lives until nothing points at it
  if (n.object) {
    RemoveStandalone(c);
    AddStandalone(c);
  } else if (n.body) {
    RebuildBody(*n.body);
  }
}

void PhysicsEngine::SyncCollider(Collider& c) {
  ColliderNative& n = *c.native_;
  if (const int raw = c.gameObject().layer(); raw != n.rawLayer) {
    n.rawLayer = raw;
    n.layer = ValidLayer(c);
    if (n.body)
      RebuildBody(*n.body);
    else
      Refilter(c);
  }
  if (AbsScale(c) != n.scale) {
    ReplaceShape(c);
    if (!c.native_) return;
  }
  if (n.object) {
    n.object->setWorldTransform(ColliderPose(c));
    return;
  }
  if (!n.body) return;
  BodyNative& body = *n.body->native_;
  btTransform rel;
  if (&c.gameObject() == &n.body->gameObject())
    rel = btTransform(btQuaternion::getIdentity(), ToBt(c.center() * c.transform().lossyScale()));
  else
    rel = TransformPose(*n.body).inverse() * ColliderPose(c);
  if (rel == n.childPose) return;
  n.childPose = rel;
  btTransform child = rel;
  child.setOrigin(rel.getOrigin() - ToBt(body.centerOfMass));
  body.compound.updateChildTransform(n.childIndex, child);
}

// ---------------------------------------------------------------- bodies

void PhysicsEngine::AddBody(Rigidbody& rb) {
  if (rb.native_) return;
  auto n = std::make_unique<BodyNative>();
  n->tag.body = &rb;
  btRigidBody::btRigidBodyConstructionInfo info(rb.mass(), nullptr, &n->compound);
  n->body = std::make_unique<btRigidBody>(info);
  n->body->setUserPointer(&n->tag);
  n->slot = bodies.size();
  rb.native_ = std::move(n);
  bodies.push_back(&rb);
  RebuildBody(rb);
  // Colliders below that were static (or on a farther body) now move with this one.
  for (Collider* c : rb.GetComponentsInChildren<Collider>())
    if (c->native_ && c->native_->owner != &rb && !c->StaticOnly() && FindOwner(*c) == &rb) {
      RemoveCollider(*c);
      AddCollider(*c);
    }
}

void PhysicsEngine::RemoveBody(Rigidbody& rb) {
  if (!rb.native_) return;
  for (Joint* j : joints)
    if (j->native_ && (j->native_->a == &rb || j->native_->b == &rb)) Unlink(*j);
  std::unique_ptr<BodyNative> n = std::move(rb.native_);
  if (n->inWorld) dynamics.removeRigidBody(n->body.get());
  while (n->compound.getNumChildShapes() > 0)
    n->compound.removeChildShapeByIndex(n->compound.getNumChildShapes() - 1);
  SwapRemove(bodies, n->slot);
  // Its colliders fall back to the next body up, or become static.
  for (Collider* c : n->attached) {
    if (!c->native_) continue;
    c->native_->owner = nullptr;
    c->native_->body = nullptr;
    RemoveCollider(*c);
    if (c->isActiveAndEnabled()) AddCollider(*c);
  }
}

void PhysicsEngine::ApplyBodySettings(Rigidbody& rb) {
  BodyNative& n = *rb.native_;
  btRigidBody& b = *n.body;
  if (rb.isKinematic()) {
    b.setMassProps(0, btVector3(0, 0, 0));
    b.setCollisionFlags((b.getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT) &
                        ~btCollisionObject::CF_STATIC_OBJECT);
    b.forceActivationState(DISABLE_DEACTIVATION);
    b.setLinearVelocity(btVector3(0, 0, 0));
    b.setAngularVelocity(btVector3(0, 0, 0));
  } else {
    btVector3 inertia(0, 0, 0);
    if (n.parts.empty())
      inertia = btVector3(1, 1, 1) * (0.1f * rb.mass());  // a half-metre ball
    else
      n.compound.calculateLocalInertia(rb.mass(), inertia);
    b.setMassProps(rb.mass(), inertia);
    b.setCollisionFlags(b.getCollisionFlags() & ~btCollisionObject::CF_KINEMATIC_OBJECT);
    if (b.getActivationState() == DISABLE_DEACTIVATION) b.forceActivationState(ACTIVE_TAG);
  }
  b.updateInertiaTensor();
  // Drag d slows a body by 1 / (1 + d * step) each step; Bullet wants the remaining fraction per
  // second.
  const float step = static_cast<float>(Clock::kFixedStep);
  auto damping = [step](float drag) { return 1 - std::pow(1 / (1 + drag * step), 1 / step); };
  b.setDamping(damping(rb.drag()), damping(rb.angularDrag()));
  if (rb.useGravity()) {
    b.setFlags(b.getFlags() & ~BT_DISABLE_WORLD_GRAVITY);
    b.setGravity(dynamics.getGravity());
  } else {
    b.setFlags(b.getFlags() | BT_DISABLE_WORLD_GRAVITY);
    b.setGravity(btVector3(0, 0, 0));
  }
  auto factor = [](glm::bvec3 frozen) {
    return btVector3(frozen.x ? 0 : 1, frozen.y ? 0 : 1, frozen.z ? 0 : 1);
  };
  b.setLinearFactor(factor(rb.freezePosition()));
  b.setAngularFactor(factor(rb.freezeRotation()));
}

void PhysicsEngine::RebuildBody(Rigidbody& rb) {
  BodyNative& n = *rb.native_;
  btRigidBody& body = *n.body;
  std::vector<Joint*> linked;
  for (Joint* j : joints)
    if (j->native_ && (j->native_->a == &rb || j->native_->b == &rb)) {
      dynamics.removeConstraint(j->native_->constraint.get());
      linked.push_back(j);
    }
  if (n.inWorld) dynamics.removeRigidBody(&body);

  while (n.compound.getNumChildShapes() > 0)
    n.compound.removeChildShapeByIndex(n.compound.getNumChildShapes() - 1);
  n.parts.clear();
  n.layerMask = 0;
  for (Collider* c : n.attached)
    if (!c->isTrigger()) n.parts.push_back(c);
  std::sort(n.parts.begin(), n.parts.end(),
            [](Collider* x, Collider* y) { return x->serial_ < y->serial_; });

  const btTransform pose = TransformPose(rb);
  const btTransform toLocal = pose.inverse();
  // The centre of mass is the volume-weighted centre of the parts.
  btVector3 com(0, 0, 0);
  btScalar volume = 0;
  for (Collider* c : n.parts) {
    ColliderNative& cn = *c->native_;
    cn.childPose = &c->gameObject() == &rb.gameObject()
                       ? btTransform(btQuaternion::getIdentity(),
                                     ToBt(c->center() * c->transform().lossyScale()))
                       : toLocal * ColliderPose(*c);
    btVector3 lo, hi;
    cn.shape->shape->getAabb(btTransform::getIdentity(), lo, hi);
    const btVector3 e = hi - lo;
    const btScalar v = std::max(e.x() * e.y() * e.z(), btScalar(1e-6));
    com += cn.childPose.getOrigin() * v;
    volume += v;
  }
  if (volume > 0) com /= volume;
  n.centerOfMass = ToSf(com);
  for (size_t i = 0; i < n.parts.size(); ++i) {
    ColliderNative& cn = *n.parts[i]->native_;
    btTransform child = cn.childPose;
    child.setOrigin(child.getOrigin() - com);
    n.compound.addChildShape(child, cn.shape->shape.get());
    cn.body = &rb;
    cn.childIndex = static_cast<int>(i);
    n.layerMask |= 1u << cn.layer;
  }
  body.setCollisionShape(&n.compound);
  ApplyBodySettings(rb);
  body.setCenterOfMassTransform(pose * btTransform(btQuaternion::getIdentity(), com));
  n.writtenPosition = rb.transform().position();
  n.writtenRotation = rb.transform().rotation();

  // A kinematic body with nothing solid has nothing to simulate: its triggers move alone.
  n.inWorld = !rb.isKinematic() || !n.parts.empty();
  RefreshTag(n.tag);
  if (n.inWorld) {
    dynamics.addRigidBody(&body);
    if (!rb.isKinematic()) body.activate(true);
    bodiesEntered = true;
  }
  for (Joint* j : linked) {
    if (n.inWorld)
      dynamics.addConstraint(j->native_->constraint.get(), !j->enableCollision());
    else
      j->native_.reset();
  }
}

// ---------------------------------------------------------------- joints

void PhysicsEngine::AddJoint(Joint& j) {
  if (std::find(joints.begin(), joints.end(), &j) == joints.end()) joints.push_back(&j);
  bodiesEntered = true;
}

void PhysicsEngine::RemoveJoint(Joint& j) {
  if (j.native_) Unlink(j);
  std::erase(joints, &j);
}

void PhysicsEngine::Unlink(Joint& j) {
  dynamics.removeConstraint(j.native_->constraint.get());
  j.native_.reset();
}

void PhysicsEngine::LinkJoints() {
  if (!bodiesEntered) return;
  bodiesEntered = false;
  auto ready = [](Rigidbody* rb) { return rb && rb->native_ && rb->native_->inWorld; };
  for (Joint* j : joints) {
    if (j->native_) continue;
    Rigidbody* a = j->GetComponent<Rigidbody>();
    Rigidbody* b = j->connectedBody();
    if (!ready(a) || (b && !ready(b)) || a == b) continue;
    // Stored frames are relative to each Transform; Bullet's are relative to the centre of mass.
    auto frame = [](Vec3 p, const Quat& q, const Rigidbody* rb) {
      btTransform f = ToBt(p, q);
      if (rb) f.setOrigin(f.getOrigin() - ToBt(rb->native_->centerOfMass));
      return f;
    };
    const btTransform fa = frame(j->framePositionA_, j->frameRotationA_, a);
    const btTransform fb = frame(j->framePositionB_, j->frameRotationB_, b);
    std::unique_ptr<btTypedConstraint> c =
        j->Build(*a->native_->body, b ? b->native_->body.get() : nullptr, fa, fb);
    if (!c) continue;
    dynamics.addConstraint(c.get(), !j->enableCollision());
    j->native_ = std::make_unique<JointNative>();
    j->native_->constraint = std::move(c);
    j->native_->a = a;
    j->native_->b = b;
  }
}

// ---------------------------------------------------------------- step

void PhysicsEngine::Sync() {
  if (layers.revision() != layersRevision) {
    layersRevision = layers.revision();
    RefilterAll();
  }
  for (Rigidbody* rb : bodies) {
    BodyNative& n = *rb->native_;
    if (!n.inWorld) continue;
    const Vec3 p = rb->transform().position();
    const Quat q = rb->transform().rotation();
    const btTransform pose =
        ToBt(p, q) * btTransform(btQuaternion::getIdentity(), ToBt(n.centerOfMass));
    if (rb->isKinematic()) {
      // Teleport: a kinematic body follows its Transform without gaining speed.
      n.body->setWorldTransform(pose);
      n.body->setInterpolationWorldTransform(pose);
    } else if (p != n.writtenPosition || q != n.writtenRotation) {
      n.body->setCenterOfMassTransform(pose);
      n.body->activate(true);
      n.writtenPosition = p;
      n.writtenRotation = q;
    }
  }
  for (size_t i = 0; i < colliders.size(); ++i) SyncCollider(*colliders[i]);
  LinkJoints();
}

void PhysicsEngine::Step(float dt) {
  Sync();
  dynamics.stepSimulation(dt, 0);  // no sub-steps: exactly one step of dt
  WriteBack();
  CollectOverlaps();
  triggers.Update(overlaps, events);
  Deliver();
  sensors.Step(colliders, layers);
}

void PhysicsEngine::WriteBack() {
  std::vector<std::pair<int, Rigidbody*>> moved;
  for (Rigidbody* rb : bodies) {
    const BodyNative& n = *rb->native_;
    if (!n.inWorld || rb->isKinematic() || !n.body->isActive()) continue;
    int depth = 0;
    for (const Transform* t = rb->transform().parent(); t; t = t->parent()) ++depth;
    moved.emplace_back(depth, rb);
  }
  // Parents first, so that a child's world pose is not moved again by its parent.
  std::stable_sort(moved.begin(), moved.end(),
                   [](const auto& x, const auto& y) { return x.first < y.first; });
  for (auto& [depth, rb] : moved) {
    BodyNative& n = *rb->native_;
    const btTransform& com = n.body->getWorldTransform();
    const btQuaternion r = com.getRotation();
    const btVector3 origin = com.getOrigin() - quatRotate(r, ToBt(n.centerOfMass));
    Transform& t = rb->transform();
    t.SetPositionAndRotation(ToSf(origin), glm::normalize(ToSf(r)));
    n.writtenPosition = t.position();
    n.writtenRotation = t.rotation();
  }
}

void PhysicsEngine::CollectOverlaps() {
  overlaps.clear();
  const int count = dispatcher.getNumManifolds();
  for (int i = 0; i < count; ++i) {
    btPersistentManifold* m = dispatcher.getManifoldByIndexInternal(i);
    const auto* t0 = static_cast<const ObjectTag*>(m->getBody0()->getUserPointer());
    const auto* t1 = static_cast<const ObjectTag*>(m->getBody1()->getUserPointer());
    if (!t0 || !t1) continue;
    const bool trigger =
        (t0->collider && t0->collider->isTrigger()) || (t1->collider && t1->collider->isTrigger());
    if (!trigger) continue;
    for (int k = 0; k < m->getNumContacts(); ++k) {
      const btManifoldPoint& pt = m->getContactPoint(k);
      if (pt.getDistance() >= 0) continue;
      Collider* c0 = Resolve(*t0, pt.m_index0);
      Collider* c1 = Resolve(*t1, pt.m_index1);
      if (!c0 || !c1 || c0 == c1) continue;
      if (!layers.Collides(c0->native_->layer, c1->native_->layer)) continue;
      overlaps.push_back({c0, c1, c0->serial_, c1->serial_});
    }
    // Fresh points every step: persistent ones would keep a contact alive after it ends.
    m->clearManifold();
  }
}

void PhysicsEngine::Send(GameObject& go, TriggerPhase phase, const TriggerEvent& e, bool toA) {
  for (size_t i = 0; i < go.components().size(); ++i) {
    if (!TriggerTracker::Live(e.a, e.serialA) || !TriggerTracker::Live(e.b, e.serialB)) return;
    Component* comp = go.components()[i].get();
    if (!comp->isActiveAndEnabled()) continue;
    Collider& other = toA ? *e.b.Get() : *e.a.Get();
    switch (phase) {
      case TriggerPhase::Enter:
        comp->OnTriggerEnter(other);
        break;
      case TriggerPhase::Stay:
        comp->OnTriggerStay(other);
        break;
      case TriggerPhase::Exit:
        comp->OnTriggerExit(other);
        break;
    }
  }
}

void PhysicsEngine::Deliver() {
  std::vector<TriggerEvent> batch;
  batch.swap(events);
  for (const TriggerEvent& e : batch) {
    for (bool toA : {true, false}) {
      if (!TriggerTracker::Live(e.a, e.serialA) || !TriggerTracker::Live(e.b, e.serialB)) break;
      Collider& self = toA ? *e.a.Get() : *e.b.Get();
      GameObject& go = self.gameObject();
      Rigidbody* rb = self.attachedRigidbody();
      Send(go, e.phase, e, toA);
      // A body's object also hears the contacts of the colliders on its children.
      if (rb && &rb->gameObject() != &go && TriggerTracker::Live(e.a, e.serialA) &&
          TriggerTracker::Live(e.b, e.serialB))
        Send(rb->gameObject(), e.phase, e, toA);
    }
  }
  batch.clear();
  if (events.empty()) events.swap(batch);  // keeps the buffer for the next step
}

}  // namespace sf
