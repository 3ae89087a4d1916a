// PhysicsEngine: ray and sphere queries.
#include <algorithm>
#include <cmath>

#include "engine/core/log.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_engine.h"

namespace sf {
namespace {

constexpr float kMaxRayLength = 1e5f;  // 100 km: far beyond any level, still exact in floats
// A radius of 0 passes the callers' checks, so SphereCast and OverlapSphere raise it to this floor
// and Bullet gets a sphere with some volume.
constexpr float kMinQueryRadius = 1e-4f;

// Sorts candidates in two stages. Object is the coarse test on a whole collision object before
// Bullet does any exact geometry, and Accept then judges the single collider that was hit.
struct QueryFilter {
  uint32_t mask;
  QueryTriggers triggers;

  // An object without an ObjectTag is skipped by these queries.
  bool Object(const btBroadphaseProxy* proxy) const {
    const auto* obj = static_cast<const btCollisionObject*>(proxy->m_clientObject);
    const auto* tag = static_cast<const ObjectTag*>(obj->getUserPointer());
    if (!tag || !(tag->layers & mask)) return false;
    return !(triggers == QueryTriggers::Ignore && tag->trigger);
  }
  // Checked per collider too: the parts of one body may sit on different layers.
  Collider* Accept(const btCollisionObject* obj, int childIndex) const {
    const auto* tag = static_cast<const ObjectTag*>(obj->getUserPointer());
    if (!tag) return nullptr;
    Collider* c = ColliderOf(*tag, childIndex);
    // The collider's layer picks one bit of the mask: with mask 5 (layers 0 and 2), layer 1 gives
    // bit 2, and 5 & 2 is 0, so it is refused.
    if (!c || !(mask & (1u << NativeOf(*c)->layer))) return nullptr;
    if (triggers == QueryTriggers::Ignore && c->isTrigger()) return nullptr;
    return c;
  }
};

// Keeps the nearest hit that the filter accepts. Both return paths hand back m_closestHitFraction,
// so a refused hit does not shorten the ray and a wall behind an ignored trigger can still be
// found.
struct ClosestRay : btCollisionWorld::RayResultCallback {
  explicit ClosestRay(QueryFilter f) : filter(f) {}
  bool needsCollision(btBroadphaseProxy* proxy) const override { return filter.Object(proxy); }
  btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
    // For a part of a compound shape Bullet puts the child's index into m_triangleIndex; -1 stands
    // for a hit without local shape info.
    const int child = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
    Collider* c = filter.Accept(r.m_collisionObject, child);
    // The fraction starts at 1, so a hit exactly at the end of the ray does not count, and of two
    // hits at the same fraction the first one reported stays.
    if (!c || r.m_hitFraction >= m_closestHitFraction) return m_closestHitFraction;
    m_closestHitFraction = r.m_hitFraction;
    m_collisionObject = r.m_collisionObject;
    collider = c;
    // Only the rotation is applied, since a normal is a direction and must not take on the
    // object's position.
    normal = normalInWorldSpace
                 ? r.m_hitNormalLocal
                 : r.m_collisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
    return m_closestHitFraction;
  }
  QueryFilter filter;
  Collider* collider = nullptr;
  btVector3 normal{0, 0, 0};
};

// Adds the filter and the collider to Bullet's own closest-hit callback, which keeps the fraction,
// point and normal.
struct ClosestSweep : btCollisionWorld::ClosestConvexResultCallback {
  ClosestSweep(QueryFilter f, const btVector3& from, const btVector3& to)
      : ClosestConvexResultCallback(from, to), filter(f) {}
  bool needsCollision(btBroadphaseProxy* proxy) const override { return filter.Object(proxy); }
  btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r,
                           bool normalInWorldSpace) override {
    // Bullet meets what the sphere already touches at the start at once; that is left out.
    if (r.m_hitFraction <= 0) return m_closestHitFraction;
    const int child = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
    Collider* c = filter.Accept(r.m_hitCollisionObject, child);
    // The base class expects a hit no farther than the closest so far. Testing this before
    // collider is set also keeps collider, point and normal from the same hit.
    if (!c || r.m_hitFraction >= m_closestHitFraction) return m_closestHitFraction;
    collider = c;
    return ClosestConvexResultCallback::addSingleResult(r, normalInWorldSpace);
  }
  QueryFilter filter;
  Collider* collider = nullptr;
};

// Collects the collider behind each overlapping contact point. One collider may give several
// points and so appear in found more than once; OverlapSphere removes the repeats.
struct SphereContacts : btCollisionWorld::ContactResultCallback {
  SphereContacts(QueryFilter f, const btCollisionObject& q) : filter(f), query(q) {}
  bool needsCollision(btBroadphaseProxy* proxy) const override { return filter.Object(proxy); }
  btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int index0,
                           const btCollisionObjectWrapper* w1, int, int index1) override {
    // Bullet also reports points that merely touch or lie within its contact margin. Only a
    // negative distance is penetration.
    if (cp.getDistance() >= 0) return 0;
    // The query sphere may come as either object of the pair, so the other side is looked up, with
    // the child index that belongs to that side.
    const bool firstIsQuery = w0->getCollisionObject() == &query;
    Collider* c = firstIsQuery ? filter.Accept(w1->getCollisionObject(), index1)
                               : filter.Accept(w0->getCollisionObject(), index0);
    if (c) found.push_back(c);
    return 0;
  }
  QueryFilter filter;
  const btCollisionObject& query;
  std::vector<Collider*> found;
};

bool Finite(Vec3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

}  // namespace

std::optional<RaycastHit> PhysicsEngine::Raycast(Vec3 origin, Vec3 direction, float maxDistance,
                                                 uint32_t mask, QueryTriggers triggers) {
  // Infinity is a valid maxDistance, being its default, so only NaN is refused here; std::min
  // below would let a NaN through.
  if (!Finite(origin) || !Finite(direction) || std::isnan(maxDistance)) {
    Log::Warning("Raycast with a non-finite origin, direction or distance finds nothing");
    return std::nullopt;
  }
  const float len = glm::length(direction);
  // A direction this short cannot be normalized reliably, and a zero one would divide by zero.
  if (len < 1e-6f || maxDistance < 0) return std::nullopt;
  const Vec3 dir = direction / len;
  // The cap also turns an infinite maxDistance into a finite end point, which the fraction
  // arithmetic below needs.
  const float reach = std::min(maxDistance, kMaxRayLength);
  const btVector3 from = ToBt(origin), to = ToBt(origin + dir * reach);
  ClosestRay cb({mask, triggers});
  Freshen(from, to, 0, mask);
  dynamics_.rayTest(from, to, cb);
  // Without this test a miss would look like a hit at full reach, as the fraction is still 1.
  if (!cb.collider) return std::nullopt;
  RaycastHit hit;
  // The fraction is relative to the capped reach, not to maxDistance: 0.25 of a reach of 40 is a
  // distance of 10.
  hit.distance = cb.m_closestHitFraction * reach;
  hit.point = origin + dir * hit.distance;
  hit.normal = glm::normalize(ToSf(cb.normal));
  hit.collider = cb.collider;
  return hit;
}

std::optional<RaycastHit> PhysicsEngine::SphereCast(Vec3 origin, float radius, Vec3 direction,
                                                    float maxDistance, uint32_t mask,
                                                    QueryTriggers triggers) {
  if (!Finite(origin) || !Finite(direction) || std::isnan(maxDistance) || !std::isfinite(radius) ||
      radius < 0) {
    Log::Warning("SphereCast needs a finite origin, direction and radius; got radius {}", radius);
    return std::nullopt;
  }
  const float len = glm::length(direction);
  if (len < 1e-6f || maxDistance < 0) return std::nullopt;
  const Vec3 dir = direction / len;
  const float reach = std::min(maxDistance, kMaxRayLength);
  const btSphereShape sphere(std::max(radius, kMinQueryRadius));
  const btTransform from(btQuaternion::getIdentity(), ToBt(origin));
  const btTransform to(btQuaternion::getIdentity(), ToBt(origin + dir * reach));
  ClosestSweep cb({mask, triggers}, from.getOrigin(), to.getOrigin());
  // Takes the radius of the shape that is swept, which may be larger than the caller's.
  Freshen(from.getOrigin(), to.getOrigin(), sphere.getRadius(), mask);
  dynamics_.convexSweepTest(&sphere, from, to, cb);
  if (!cb.collider) return std::nullopt;
  RaycastHit hit;
  // This is the centre's travel, while the point lies on the surface hit. A sphere of radius 1
  // sent from x = 0 with reach 20 at a wall at x = 10 stops at fraction 0.45: distance 9, point at
  // x = 10.
  hit.distance = cb.m_closestHitFraction * reach;
  hit.point = ToSf(cb.m_hitPointWorld);
  hit.normal = glm::normalize(ToSf(cb.m_hitNormalWorld));
  hit.collider = cb.collider;
  return hit;
}

std::vector<Collider*> PhysicsEngine::OverlapSphere(Vec3 center, float radius, uint32_t mask,
                                                    QueryTriggers triggers) {
  if (!Finite(center) || !std::isfinite(radius) || radius < 0) {
    Log::Warning("OverlapSphere needs a finite centre and a radius of 0 or more; got radius {}",
                 radius);
    return {};
  }
  btSphereShape sphere(std::max(radius, kMinQueryRadius));
  // A temporary object that is never added to the world. It points to the sphere above and the
  // callback refers to it, so both must outlive the contact test.
  btCollisionObject query;
  query.setCollisionShape(&sphere);
  query.setWorldTransform(btTransform(btQuaternion::getIdentity(), ToBt(center)));
  SphereContacts cb({mask, triggers}, query);
  Freshen(ToBt(center), ToBt(center), sphere.getRadius(), mask);
  dynamics_.contactTest(&query, cb);
  std::vector<Collider*>& found = cb.found;
  // Sorting by serial gives the promised order and puts repeats side by side, which std::unique
  // needs: serials 7, 2, 7 become 2, 7, 7 and then 2, 7.
  std::sort(found.begin(), found.end(), [](Collider* a, Collider* b) {
    return a->registrationSerial() < b->registrationSerial();
  });
  found.erase(std::unique(found.begin(), found.end()), found.end());
  // found is a reference to the callback's member, so without the move the vector would be copied.
  return std::move(found);
}

}  // namespace sf
