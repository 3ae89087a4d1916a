/*
 * Runs for each pair that the broad phase hands to the narrow phase and splits off those with a
 * trigger. Other pairs go straight to Bullet's default callback. A trigger pair is settled by a
 * distance test when both shapes are spheres or capsules, otherwise by the penetrating points in
 * Bullet's manifolds. Either way the overlap ends in Report, which checks the layers of the two
 * colliders and passes them to the tracker.
 */
#include "engine/physics/contact_dispatcher.h"

#include <algorithm>

#include "engine/physics/pair_filter.h"

namespace sf {
namespace {

const ObjectTag* TagOf(const btBroadphaseProxy* proxy) {
  const auto* obj = static_cast<const btCollisionObject*>(proxy->m_clientObject);
  return static_cast<const ObjectTag*>(obj->getUserPointer());
}

// A sphere or capsule as the points within `radius` of the segment from a to b.
struct Core {
  btVector3 a, b;
  btScalar radius;
};

bool CoreOf(const btCollisionObject& obj, Core& core) {
  const btCollisionShape& shape = *obj.getCollisionShape();
  const btTransform& pose = obj.getWorldTransform();
  if (shape.getShapeType() == SPHERE_SHAPE_PROXYTYPE) {
    core = {pose.getOrigin(), pose.getOrigin(),
            static_cast<const btSphereShape&>(shape).getRadius()};
    return true;
  }
  if (shape.getShapeType() == CAPSULE_SHAPE_PROXYTYPE) {
    const auto& capsule = static_cast<const btCapsuleShape&>(shape);
    // The half height leaves out the round caps, so the segment ends at the cap centres and the
    // radius covers the rest.
    const btVector3 half = pose.getBasis().getColumn(capsule.getUpAxis()) * capsule.getHalfHeight();
    core = {pose.getOrigin() - half, pose.getOrigin() + half, capsule.getRadius()};
    return true;
  }
  return false;
}

// Squared distance between the segments p0-p1 and q0-q1 (either may be a point).
btScalar SegmentDistance2(const btVector3& p0, const btVector3& p1, const btVector3& q0,
                          const btVector3& q1) {
  // Minimises over both segment parameters: s from the two lines, then t for that s, and s again
  // if t had to be clamped.
  const btVector3 d1 = p1 - p0, d2 = q1 - q0, r = p0 - q0;
  const btScalar a = d1.length2(), e = d2.length2(), f = d2.dot(r);
  constexpr btScalar kEpsilon = 1e-12f;
  btScalar s = 0, t = 0;
  if (a <= kEpsilon && e <= kEpsilon) return r.length2();
  if (a <= kEpsilon) {
    t = std::clamp(f / e, btScalar(0), btScalar(1));
  } else {
    const btScalar c = d1.dot(r);
    if (e <= kEpsilon) {
      s = std::clamp(-c / a, btScalar(0), btScalar(1));
    } else {
      const btScalar b = d1.dot(d2), denom = a * e - b * b;
      // Parallel segments have no unique answer, so s starts at 0. For (0,0,0)-(2,0,0) and
      // (1,1,0)-(3,1,0), t comes out as -0.5 and is clamped to 0, s becomes 0.5, and the squared
      // distance is 1.
      s = denom > kEpsilon ? std::clamp((b * f - c * e) / denom, btScalar(0), btScalar(1)) : 0;
      t = (b * s + f) / e;
      if (t < 0) {
        t = 0;
        s = std::clamp(-c / a, btScalar(0), btScalar(1));
      } else if (t > 1) {
        t = 1;
        s = std::clamp((b - c) / a, btScalar(0), btScalar(1));
      }
    }
  }
  return ((p0 + d1 * s) - (q0 + d2 * t)).length2();
}

// Spheres and capsules need no contact points: their overlap is a distance.
std::optional<bool> CoresOverlap(const btCollisionObject& o0, const btCollisionObject& o1) {
  Core c0, c1;
  if (!CoreOf(o0, c0) || !CoreOf(o1, c1)) return std::nullopt;
  const btScalar reach = c0.radius + c1.radius;
  // Compares squares to avoid a root. Shapes that just touch do not overlap: radii 1 and 2 at
  // squared distance 9 give false.
  return SegmentDistance2(c0.a, c0.b, c1.a, c1.b) < reach * reach;
}

}  // namespace

ContactDispatcher::ContactDispatcher(btCollisionConfiguration& config,
                                     const CollisionLayers& layers, TriggerTracker& tracker)
    : btCollisionDispatcher(&config), layers_(layers), tracker_(tracker) {
  setNearCallback(NearCallback);
}

void ContactDispatcher::NearCallback(btBroadphasePair& pair, btCollisionDispatcher& dispatcher,
                                     const btDispatcherInfo& info) {
  const ObjectTag* t0 = TagOf(pair.m_pProxy0);
  const ObjectTag* t1 = TagOf(pair.m_pProxy1);
  auto& self = static_cast<ContactDispatcher&>(dispatcher);
  const auto* o0 = static_cast<const btCollisionObject*>(pair.m_pProxy0->m_clientObject);
  const auto* o1 = static_cast<const btCollisionObject*>(pair.m_pProxy1->m_clientObject);
  const bool awake = self.needsCollision(o0, o1);
  if (!t0 || !t1 || !(t0->trigger || t1->trigger)) {
    self.pairTests_ += awake;
    defaultNearCallback(pair, dispatcher, info);
    return;
  }
  // This path creates no algorithm, so such a pair comes back here each step, asleep or not.
  if (!pair.m_algorithm) {
    if (std::optional<bool> overlap = CoresOverlap(*o0, *o1)) {
      ++self.pairTests_;
      if (*overlap) self.Report(ColliderOf(*t0, -1), ColliderOf(*t1, -1));
      return;
    }
  }
  btManifoldArray& manifolds = self.manifolds_;
  manifolds.resize(0);
  if (pair.m_algorithm) pair.m_algorithm->getAllContactManifolds(manifolds);
  if (awake) {
    ++self.pairTests_;
    // Emptied before the test, so that the points left afterwards are this step's own. A sleeping
    // pair skips this and reports its kept points again.
    for (int i = 0; i < manifolds.size(); ++i) manifolds[i]->clearManifold();
    // Read before the default callback, which may create the algorithm.
    const bool known = pair.m_algorithm != nullptr;
    defaultNearCallback(pair, dispatcher, info);
    // A new pair's manifolds, or a compound's, which change with the parts that touch.
    if (!known || o0->getCollisionShape()->isCompound() || o1->getCollisionShape()->isCompound()) {
      manifolds.resize(0);
      if (pair.m_algorithm) pair.m_algorithm->getAllContactManifolds(manifolds);
    }
  }
  self.ReportOverlaps();
}

// Reads the tags without a null check, as NearCallback gets here only when both objects have one.
void ContactDispatcher::ReportOverlaps() {
  for (int i = 0; i < manifolds_.size(); ++i) {
    const btPersistentManifold& m = *manifolds_[i];
    const auto* t0 = static_cast<const ObjectTag*>(m.getBody0()->getUserPointer());
    const auto* t1 = static_cast<const ObjectTag*>(m.getBody1()->getUserPointer());
    for (int k = 0; k < m.getNumContacts(); ++k) {
      const btManifoldPoint& pt = m.getContactPoint(k);
      // Bullet also keeps points of shapes that are close but still apart, with a distance of zero
      // or more.
      if (pt.getDistance() >= 0) continue;
      Report(ColliderOf(*t0, pt.m_index0), ColliderOf(*t1, pt.m_index1));
    }
  }
}

void ContactDispatcher::Report(Collider* c0, Collider* c1) {
  if (!c0 || !c1 || c0 == c1) return;
  ColliderNative& n0 = *NativeOf(*c0);
  ColliderNative& n1 = *NativeOf(*c1);
  // The tag of a body merges the layers of its parts, so a pair can get this far through one part
  // while the two colliders that touch are on layers that ignore each other.
  if (!layers_.Collides(n0.layer, n1.layer)) return;
  tracker_.Touch(*c0, n0.contacts, *c1, n1.contacts);
}

}  // namespace sf
