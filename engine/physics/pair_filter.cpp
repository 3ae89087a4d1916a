/*
 * Screens broadphase pairs by the tags on their Bullet objects, and finds the collider behind a
 * child shape; an object without a tag pairs with nothing.
 */
#include "engine/physics/pair_filter.h"

namespace sf {

bool PairFilter::needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const {
  const auto* o0 = static_cast<const btCollisionObject*>(p0->m_clientObject);
  const auto* o1 = static_cast<const btCollisionObject*>(p1->m_clientObject);
  const auto* t0 = static_cast<const ObjectTag*>(o0->getUserPointer());
  const auto* t1 = static_cast<const ObjectTag*>(o1->getUserPointer());
  return t0 && t1 && Allows(*t0, *t1);
}

bool PairFilter::Allows(const ObjectTag& a, const ObjectTag& b) {
  // Colliders without a body all have a null owner, which must not count as a shared one.
  if (a.owner && a.owner == b.owner) return false;
  if (!(a.collidesWith & b.layers)) return false;
  // A kinematic body is enough for a trigger, but not for two solids.
  if (a.trigger || b.trigger) return a.hasBody || b.hasBody;
  return a.dynamic || b.dynamic;
}

Collider* ColliderOf(const ObjectTag& tag, int childIndex) {
  if (tag.collider) return tag.collider;
  const std::vector<Collider*>& parts = *tag.parts;
  if (childIndex >= 0 && childIndex < static_cast<int>(parts.size())) return parts[childIndex];
  // Index -1 still finds a body's only part; with several the result is null.
  return parts.size() == 1 ? parts.front() : nullptr;
}

}  // namespace sf
