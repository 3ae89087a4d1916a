// PhysicsEngine: bodies, the shape built from their parts, their settings and poses.
#include <algorithm>
#include <cmath>

#include "engine/physics/joint.h"
#include "engine/physics/physics_engine.h"
#include "engine/scene/game_object.h"

namespace sf {
namespace {

// The inertia of a box around the shape: what Bullet gives a compound.
btVector3 BoxInertia(const btCollisionShape& shape, btScalar mass) {
  // A solid box has mass / 12 times the sum of the squares of the two other sides on each axis:
  // sides 1, 2, 3 and mass 12 give (13, 10, 5).
  btVector3 lo, hi;
  shape.getAabb(btTransform::getIdentity(), lo, hi);
  const btVector3 e = hi - lo;
  return btVector3(e.y() * e.y() + e.z() * e.z(), e.x() * e.x() + e.z() * e.z(),
                   e.x() * e.x() + e.y() * e.y()) *
         (mass / btScalar(12));
}

// The absolute value is needed because q and -q are the same rotation.
bool IsIdentity(const btQuaternion& q) { return std::abs(q.w()) > 1 - 1e-6f; }

bool Near(const btTransform& a, const btTransform& b) {
  return (a.getOrigin() - b.getOrigin()).length2() < 1e-10f &&
         std::abs(a.getRotation().dot(b.getRotation())) > 1 - 1e-6f;
}

// A part's pose in its body's unscaled frame.
btTransform PartPose(const Collider& c, const Rigidbody& rb, const btTransform& bodyToWorld) {
  // On the body's own object the pose follows from centre and scale alone, which avoids the
  // rounding of a trip through world space.
  if (&c.gameObject() == &rb.gameObject())
    return btTransform(btQuaternion::getIdentity(), ToBt(c.center() * c.transform().lossyScale()));
  return bodyToWorld.inverse() * ColliderPose(c);
}

}  // namespace

void PhysicsEngine::AddBody(Rigidbody& rb) {
  if (rb.native_) return;
  auto n = std::make_unique<BodyNative>();
  n->tag.body = &rb;
  n->tag.parts = &n->parts;
  btRigidBody::btRigidBodyConstructionInfo info(rb.mass(), nullptr, &n->compound);
  n->body = std::make_unique<btRigidBody>(info);
  n->body->setUserPointer(&n->tag);
  n->slot = bodies_.size();
  rb.native_ = std::move(n);
  bodies_.push_back(&rb);
  // native_ and the tag have to be in place by now, since RebuildBody works through them.
  RebuildBody(rb);
  // Colliders below that were static (or on a farther body) now move with this one.
  for (Collider* c : rb.GetComponentsInChildren<Collider>())
    if (c->registered() && c->native_->owner != &rb && !c->StaticOnly() && FindOwner(*c) == &rb) {
      RemoveCollider(*c);
      AddCollider(*c);
    }
}

void PhysicsEngine::RemoveBody(Rigidbody& rb) {
  if (!rb.native_) return;
  while (!rb.native_->joints.empty()) Unlink(*rb.native_->joints.back());
  // Simulate clears this flag, so it is read beforehand to tell whether the body must leave
  // Bullet's world.
  const bool inWorld = rb.native_->inWorld;
  Simulate(rb, false);
  Wake(*rb.native_);
  // From here on rb counts as removed, while the local keeps the Bullet body and its compound
  // alive until the function ends.
  std::unique_ptr<BodyNative> n = std::move(rb.native_);
  if (inWorld) {
    Delist(n->tag);
    dynamics_.removeRigidBody(n->body.get());
  }
  while (n->compound.getNumChildShapes() > 0)
    n->compound.removeChildShapeByIndex(n->compound.getNumChildShapes() - 1);
  SwapRemove(bodies_, n->slot);
  // Its colliders fall back to the next body up, or become static.
  for (Collider* c : n->attached) {
    if (!c->registered()) continue;
    // rb.native_ is already null, so the links back to rb are cut before RemoveCollider runs.
    c->native_->owner = nullptr;
    c->native_->body = nullptr;
    RemoveCollider(*c);
    if (c->isActiveAndEnabled()) AddCollider(*c);
  }
}

// In a rebuild this has to follow BuildShape, because a dynamic body's inertia is taken from its
// current collision shape.
void PhysicsEngine::ApplyBodySettings(Rigidbody& rb) {
  BodyNative& n = *rb.native_;
  btRigidBody& b = *n.body;
  if (rb.isKinematic()) {
    // Bullet marks a body of zero mass as static, which is why the static flag is taken off again
    // right after.
    b.setMassProps(0, btVector3(0, 0, 0));
    b.setCollisionFlags((b.getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT) &
                        ~btCollisionObject::CF_STATIC_OBJECT);
    b.forceActivationState(DISABLE_DEACTIVATION);
    b.setLinearVelocity(btVector3(0, 0, 0));
    b.setAngularVelocity(btVector3(0, 0, 0));
  } else {
    const btVector3 inertia = n.parts.empty()
                                  ? btVector3(1, 1, 1) * (0.1f * rb.mass())  // a half-metre ball
                                  : BoxInertia(*b.getCollisionShape(), rb.mass());
    b.setMassProps(rb.mass(), inertia);
    b.setCollisionFlags(b.getCollisionFlags() & ~btCollisionObject::CF_KINEMATIC_OBJECT);
    // Only the never-sleep state left from being kinematic is undone; a dynamic body that is
    // asleep stays asleep.
    if (b.getActivationState() == DISABLE_DEACTIVATION) b.forceActivationState(ACTIVE_TAG);
  }
  b.updateInertiaTensor();
  // Drag d slows a body by 1 / (1 + d * step) each step; Bullet wants the remaining fraction per
  // second.
  const float step = static_cast<float>(Clock::kFixedStep);
  // With drag 1 and, say, a step of 0.02 s, one step keeps 1 / 1.02 of the speed and fifty keep
  // about 0.37, so the damping is 0.63. Drag 0 gives 0.
  auto damping = [step](float drag) { return 1 - std::pow(1 / (1 + drag * step), 1 / step); };
  b.setDamping(damping(rb.drag()), damping(rb.angularDrag()));
  if (rb.useGravity()) {
    b.setFlags(b.getFlags() & ~BT_DISABLE_WORLD_GRAVITY);
    b.setGravity(dynamics_.getGravity());
  } else {
    // The flag stops Bullet from handing the body the world's gravity again when it is added; the
    // zero clears what it has already.
    b.setFlags(b.getFlags() | BT_DISABLE_WORLD_GRAVITY);
    b.setGravity(btVector3(0, 0, 0));
  }
  auto factor = [](glm::bvec3 frozen) {
    return btVector3(frozen.x ? 0 : 1, frozen.y ? 0 : 1, frozen.z ? 0 : 1);
  };
  b.setLinearFactor(factor(rb.freezePosition()));
  b.setAngularFactor(factor(rb.freezeRotation()));
}

void PhysicsEngine::CollectParts(Rigidbody& rb) {
  BodyNative& n = *rb.native_;
  n.parts.clear();
  for (Collider* c : n.attached)
    if (!c->isTrigger()) n.parts.push_back(c);
  // Sorting by serial makes the order of the compound's children independent of the order in
  // attached.
  std::sort(n.parts.begin(), n.parts.end(),
            [](Collider* x, Collider* y) { return x->serial_ < y->serial_; });
}

void PhysicsEngine::BuildShape(Rigidbody& rb) {
  BodyNative& n = *rb.native_;
  while (n.compound.getNumChildShapes() > 0)
    n.compound.removeChildShapeByIndex(n.compound.getNumChildShapes() - 1);
  const btTransform pose = TransformPose(rb);
  // The centre of mass is the volume-weighted centre of the parts.
  btVector3 com(0, 0, 0);
  btScalar volume = 0;
  for (Collider* c : n.parts) {
    ColliderNative& cn = *c->native_;
    cn.childPose = PartPose(*c, rb, pose);
    btVector3 lo, hi;
    cn.shape->shape->getAabb(btTransform::getIdentity(), lo, hi);
    const btVector3 e = hi - lo;
    // A part weighs in with the volume of its bounding box. The floor keeps a flat part from
    // counting for nothing and the sum from being zero. Volumes 1 and 3 at x = 0 and x = 4 put the
    // centre at (0 * 1 + 4 * 3) / 4 = 3.
    const btScalar v = std::max(e.x() * e.y() * e.z(), btScalar(1e-6));
    com += cn.childPose.getOrigin() * v;
    volume += v;
  }
  if (volume > 0) com /= volume;
  n.centerOfMass = ToSf(com);
  n.layerMask = 0;
  // One part that sits unturned at the centre of mass needs no compound around it.
  n.bare = n.parts.size() == 1 && IsIdentity(n.parts.front()->native_->childPose.getRotation());
  for (size_t i = 0; i < n.parts.size(); ++i) {
    ColliderNative& cn = *n.parts[i]->native_;
    cn.body = &rb;
    cn.childIndex = static_cast<int>(i);
    n.layerMask |= 1u << cn.layer;
    // With a single part com is that part's own origin, so its shape needs no offset.
    if (n.bare) continue;
    btTransform child = cn.childPose;
    // Bullet takes the shape's origin as the centre of mass, so the children shift by -com and the
    // body's pose below shifts by +com to make up for it.
    child.setOrigin(child.getOrigin() - com);
    n.compound.addChildShape(child, cn.shape->shape.get());
  }
  n.body->setCollisionShape(n.bare ? n.parts.front()->native_->shape->shape.get() : &n.compound);
  n.body->setCenterOfMassTransform(pose * btTransform(btQuaternion::getIdentity(), com));
}

// Takes the constraints and then the body out of Bullet's world, remakes shape and settings, and
// puts them back in the opposite order, so that no constraint is in the world without this body.
// Native data must exist. The body may end up outside the world even if it was inside before; its
// joints are then dropped.
void PhysicsEngine::RebuildBody(Rigidbody& rb) {
  indexFed_ = false;
  BodyNative& n = *rb.native_;
  btRigidBody& body = *n.body;
  relinked_.assign(n.joints.begin(), n.joints.end());
  for (Joint* j : relinked_) dynamics_.removeConstraint(j->native_->constraint.get());
  if (n.inWorld) {
    Delist(n.tag);
    dynamics_.removeRigidBody(&body);
  }

  CollectParts(rb);
  BuildShape(rb);
  ApplyBodySettings(rb);
  // Recording pose and stamp marks the Transform as applied, so SyncBody does nothing until it
  // changes again.
  n.writtenPosition = rb.transform().position();
  n.writtenRotation = rb.transform().rotation();
  n.syncedStamp = rb.transform().changeStamp();

  // A kinematic body with nothing solid has nothing to simulate: its triggers move alone.
  Simulate(rb, !rb.isKinematic() || !n.parts.empty());
  RefreshTag(n.tag);
  if (n.inWorld) {
    dynamics_.addRigidBody(&body);
    Enlist(n.tag);
    if (!rb.isKinematic()) body.activate(true);
    bodiesEntered_ = true;
  }
  for (Joint* j : relinked_) {
    if (n.inWorld)
      dynamics_.addConstraint(j->native_->constraint.get(), !j->enableCollision());
    else
      Drop(*j);
  }
}

// Keeps just the flag and the simulated_ list; adding the body to Bullet's world or removing it is
// left to the caller.
void PhysicsEngine::Simulate(Rigidbody& rb, bool inWorld) {
  BodyNative& n = *rb.native_;
  if (inWorld == n.inWorld) return;
  n.inWorld = inWorld;
  if (inWorld) {
    n.simulatedSlot = simulated_.size();
    simulated_.push_back(&rb);
    Wake(n);
    return;
  }
  // The last body fills the gap and learns its new slot: removing A from A, B, C leaves C, B. If
  // rb is the last itself, these two lines change nothing.
  simulated_[n.simulatedSlot] = simulated_.back();
  simulated_[n.simulatedSlot]->native_->simulatedSlot = n.simulatedSlot;
  simulated_.pop_back();
}

void PhysicsEngine::SyncBody(Rigidbody& rb) {
  BodyNative& n = *rb.native_;
  if (!n.inWorld) return;
  const uint64_t stamp = rb.transform().changeStamp();
  if (stamp == n.syncedStamp) return;
  n.syncedStamp = stamp;
  const Vec3 p = rb.transform().position();
  const Quat q = rb.transform().rotation();
  const btTransform pose =
      ToBt(p, q) * btTransform(btQuaternion::getIdentity(), ToBt(n.centerOfMass));
  if (rb.isKinematic()) {
    // Teleport: a kinematic body follows its Transform without gaining speed.
    n.body->setWorldTransform(pose);
    // Bullet derives a kinematic body's velocity from the difference between these two poses, so
    // both are set alike.
    n.body->setInterpolationWorldTransform(pose);
  } else if (p != n.writtenPosition || q != n.writtenRotation) {
    // A new stamp alone does not get here: the pose must differ from the one last written, so a
    // sleeping body is not woken for nothing.
    n.body->setCenterOfMassTransform(pose);
    n.body->activate(true);
    n.writtenPosition = p;
    n.writtenRotation = q;
  }
}

void PhysicsEngine::SyncPart(Collider& c) {
  ColliderNative& n = *c.native_;
  BodyNative& body = *n.body->native_;
  const btTransform rel = PartPose(c, *n.body, TransformPose(*n.body));
  if (rel == n.childPose) return;
  if (body.bare) {
    // Float noise of a moving body is no change; a real one may need a compound now.
    if (!Near(rel, n.childPose)) RebuildBody(*n.body);
    return;
  }
  // In a compound the child moves in place, while the centre of mass and the inertia keep their
  // values from the last rebuild.
  n.childPose = rel;
  btTransform child = rel;
  child.setOrigin(rel.getOrigin() - ToBt(body.centerOfMass));
  body.compound.updateChildTransform(n.childIndex, child);
}

void PhysicsEngine::WriteBack() {
  moved_.clear();
  for (size_t i = 0; i < simulated_.size(); ++i) {
    Rigidbody* rb = simulated_[i];
    const BodyNative& n = *rb->native_;
    // Kinematic bodies follow their Transform, not the other way round, and a sleeping body has no
    // new pose to write.
    if (rb->isKinematic() || !n.body->isActive()) continue;
    int depth = 0;
    for (const Transform* t = rb->transform().parent(); t; t = t->parent()) ++depth;
    moved_.push_back({depth, i, rb});
  }
  // Parents first, so that a child's world pose is not moved again by its parent.
  std::sort(moved_.begin(), moved_.end(), [](const MovedBody& x, const MovedBody& y) {
    // The position in simulated_ breaks ties, which makes the order the same on each run of the
    // sort.
    return std::pair(x.depth, x.order) < std::pair(y.depth, y.order);
  });
  for (const MovedBody& m : moved_) {
    BodyNative& n = *m.body->native_;
    const btTransform& com = n.body->getWorldTransform();
    const btQuaternion r = com.getRotation();
    // Bullet's pose is that of the centre of mass, so the turned offset comes off. Offset (0, 1,
    // 0) with a quarter turn about z becomes (-1, 0, 0), and a centre at (5, 5, 0) gives the
    // origin (6, 5, 0).
    const btVector3 origin = com.getOrigin() - quatRotate(r, ToBt(n.centerOfMass));
    Transform& t = m.body->transform();
    t.SetPositionAndRotation(ToSf(origin), glm::normalize(ToSf(r)));
    // Read back from the Transform rather than from Bullet, so that rounding on the way through it
    // does not look like an outside move to SyncBody.
    n.writtenPosition = t.position();
    n.writtenRotation = t.rotation();
    n.syncedStamp = t.changeStamp();
  }
}

}  // namespace sf
