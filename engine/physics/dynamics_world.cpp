#include "engine/physics/dynamics_world.h"

#include <BulletCollision/CollisionDispatch/btSimulationIslandManager.h>

#include <algorithm>
#include <new>

namespace sf {
namespace {

bool ByArrayIndex(const btCollisionObject* a, const btCollisionObject* b) {
  return a->getWorldArrayIndex() < b->getWorldArrayIndex();
}

}  // namespace

// Bullet's island passes, over the visited objects only: static solids get no island, and
// what the passes would write of them never changes.
class DynamicsWorld::Islands : public btSimulationIslandManager {
 public:
  explicit Islands(DynamicsWorld& world) : world_(world) {}

  void updateActivationState(btCollisionWorld* colWorld, btDispatcher* dispatcher) override {
    int index = 0;
    for (btCollisionObject* obj : world_.Visited()) {
      if (!obj->isStaticOrKinematicObject()) obj->setIslandTag(index++);
      obj->setCompanionId(-1);
      obj->setHitFraction(1);
    }
    initUnionFind(index);
    findUnions(dispatcher, colWorld);
  }

  void storeIslandActivationState(btCollisionWorld*) override {
    int index = 0;
    for (btCollisionObject* obj : world_.Visited()) {
      if (obj->isStaticOrKinematicObject()) {
        obj->setIslandTag(-1);
        obj->setCompanionId(-2);
        continue;
      }
      obj->setIslandTag(getUnionFind().find(index));
      getUnionFind().getElement(index).m_sz = obj->getWorldArrayIndex();
      obj->setCompanionId(-1);
      ++index;
    }
  }

 private:
  DynamicsWorld& world_;
};

DynamicsWorld::DynamicsWorld(btDispatcher* dispatcher, btBroadphaseInterface* broadphase,
                             btConstraintSolver* solver, btCollisionConfiguration* config)
    : btDiscreteDynamicsWorld(dispatcher, broadphase, solver, config) {
  // Allocated as Bullet allocates its own, which frees it in the base destructor.
  m_islandManager->~btSimulationIslandManager();
  btAlignedFree(m_islandManager);
  m_islandManager = new (btAlignedAlloc(sizeof(Islands), 16)) Islands(*this);
}

void DynamicsWorld::AddStaticSolid(btCollisionObject& obj, int group, int mask) {
  btCollisionWorld::addCollisionObject(&obj, group, mask);
  obj.setIslandTag(-1);
  obj.setCompanionId(-2);
  obj.setHitFraction(1);
}

void DynamicsWorld::addCollisionObject(btCollisionObject* obj, int group, int mask) {
  btDiscreteDynamicsWorld::addCollisionObject(obj, group, mask);
  obj->setUserIndex2(static_cast<int>(visited_.size()));
  visited_.push_back(obj);
}

void DynamicsWorld::removeCollisionObject(btCollisionObject* obj) {
  if (btRigidBody* body = btRigidBody::upcast(obj)) {
    removeRigidBody(body);
    return;
  }
  Forget(*obj);
  btCollisionWorld::removeCollisionObject(obj);
}

void DynamicsWorld::removeRigidBody(btRigidBody* body) {
  Forget(*body);
  btDiscreteDynamicsWorld::removeRigidBody(body);
}

// The array's swap-remove may move a visited object: the order is restored when next needed.
void DynamicsWorld::Forget(btCollisionObject& obj) {
  visitedInOrder_ = false;
  std::erase(woken_, &obj);
  const int slot = obj.getUserIndex2();
  if (slot < 0) return;
  obj.setUserIndex2(-1);
  visited_[slot] = visited_.back();
  visited_.pop_back();
  if (static_cast<size_t>(slot) < visited_.size()) visited_[slot]->setUserIndex2(slot);
}

const std::vector<btCollisionObject*>& DynamicsWorld::Visited() {
  if (!visitedInOrder_) {
    std::sort(visited_.begin(), visited_.end(), ByArrayIndex);
    for (size_t i = 0; i < visited_.size(); ++i) visited_[i]->setUserIndex2(static_cast<int>(i));
    visitedInOrder_ = true;
  }
  return visited_;
}

// As Bullet's own, which updates the bounds of every awake object in array order.
void DynamicsWorld::updateAabbs() {
  if (m_forceUpdateAllAabbs) {
    btCollisionWorld::updateAabbs();
    woken_.clear();
    return;
  }
  std::sort(woken_.begin(), woken_.end(), ByArrayIndex);
  const std::vector<btCollisionObject*>& visited = Visited();
  auto woken = woken_.begin();
  for (btCollisionObject* obj : visited) {
    for (; woken != woken_.end() && ByArrayIndex(*woken, obj); ++woken)
      if ((*woken)->isActive()) updateSingleAabb(*woken);
    if (obj->isActive()) updateSingleAabb(obj);
  }
  for (; woken != woken_.end(); ++woken)
    if ((*woken)->isActive()) updateSingleAabb(*woken);
  woken_.clear();
}

void DynamicsWorld::saveKinematicState(btScalar timeStep) {
  for (btCollisionObject* obj : visited_) {
    btRigidBody* body = btRigidBody::upcast(obj);
    if (body && body->getActivationState() != ISLAND_SLEEPING && body->isKinematicObject())
      body->saveKinematicState(timeStep);
  }
}

// The prediction of where each body goes in the step, for awake ones only: a sleeping body
// stands still and the step moves only awake ones, so its prediction would only write its
// pose again.
void DynamicsWorld::predictUnconstraintMotion(btScalar timeStep) {
  for (int i = 0; i < m_nonStaticRigidBodies.size(); ++i) {
    btRigidBody& body = *m_nonStaticRigidBodies[i];
    if (body.isStaticOrKinematicObject() || !body.isActive()) continue;
    body.applyDamping(timeStep);
    body.predictIntegratedTransform(timeStep, body.getInterpolationWorldTransform());
  }
}

}  // namespace sf
