#include "engine/physics/contact_dispatcher.h"

#include "engine/physics/pair_filter.h"

namespace sf {
namespace {
const ObjectTag* TagOf(const btBroadphaseProxy* proxy) {
  const auto* obj = static_cast<const btCollisionObject*>(proxy->m_clientObject);
  return static_cast<const ObjectTag*>(obj->getUserPointer());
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
  if (!t0 || !t1 || !(t0->trigger || t1->trigger)) {
    defaultNearCallback(pair, dispatcher, info);
    return;
  }
  auto& self = static_cast<ContactDispatcher&>(dispatcher);
  const auto* o0 = static_cast<const btCollisionObject*>(pair.m_pProxy0->m_clientObject);
  const auto* o1 = static_cast<const btCollisionObject*>(pair.m_pProxy1->m_clientObject);
  if (self.needsCollision(o0, o1)) {
    if (pair.m_algorithm) {
      self.manifolds_.resize(0);
      pair.m_algorithm->getAllContactManifolds(self.manifolds_);
      for (int i = 0; i < self.manifolds_.size(); ++i) self.manifolds_[i]->clearManifold();
    }
    defaultNearCallback(pair, dispatcher, info);
  }
  if (pair.m_algorithm) self.ReportOverlaps(*pair.m_algorithm);
}

void ContactDispatcher::ReportOverlaps(btCollisionAlgorithm& algorithm) {
  manifolds_.resize(0);
  algorithm.getAllContactManifolds(manifolds_);
  for (int i = 0; i < manifolds_.size(); ++i) {
    const btPersistentManifold& m = *manifolds_[i];
    const auto* t0 = static_cast<const ObjectTag*>(m.getBody0()->getUserPointer());
    const auto* t1 = static_cast<const ObjectTag*>(m.getBody1()->getUserPointer());
    for (int k = 0; k < m.getNumContacts(); ++k) {
      const btManifoldPoint& pt = m.getContactPoint(k);
      if (pt.getDistance() >= 0) continue;
      Collider* c0 = ColliderOf(*t0, pt.m_index0);
      Collider* c1 = ColliderOf(*t1, pt.m_index1);
      if (!c0 || !c1 || c0 == c1) continue;
      ColliderNative& n0 = *NativeOf(*c0);
      ColliderNative& n1 = *NativeOf(*c1);
      if (!layers_.Collides(n0.layer, n1.layer)) continue;
      tracker_.Touch(*c0, n0.contacts, *c1, n1.contacts);
    }
  }
}

}  // namespace sf
