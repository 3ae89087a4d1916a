/*
 * Ties the physics engine to one world: the constructor creates the engine and hooks its step into
 * the world's Physics phase, and the other calls are passed on to it.
 */
#include "engine/physics/physics_world.h"

#include "engine/physics/physics_engine.h"

namespace sf {

// Looked up on each call, so the collider must still exist when this is asked.
Rigidbody* RaycastHit::rigidbody() const {
  return collider ? collider->attachedRigidbody() : nullptr;
}

// The engine is given layers_, which is declared before engine_ and so is built before it and
// destroyed after it.
PhysicsWorld::PhysicsWorld(World& world)
    : world_(world), engine_(std::make_unique<PhysicsEngine>(layers_)) {
  world.AddPhaseHook(FramePhase::Physics, [this] { Step(static_cast<float>(Clock::kFixedStep)); });
}

// Defined here because the unique_ptr needs the complete PhysicsEngine type, which the header only
// declares.
PhysicsWorld::~PhysicsWorld() = default;

Vec3 PhysicsWorld::gravity() const { return engine_->gravity(); }

void PhysicsWorld::SetGravity(Vec3 g) { engine_->SetGravity(g); }

void PhysicsWorld::Step(float dt) {
  // Written as a negation so that a NaN dt is turned away along with zero and negative ones.
  if (!(dt > 0)) return;
  engine_->Step(dt);
}

// The order matters: bounding boxes are worked out from poses, so the poses must be in place
// first.
void PhysicsWorld::SyncTransforms() {
  engine_->Sync();
  engine_->UpdateAabbs();
}

size_t PhysicsWorld::contactCount() const { return engine_->contactCount(); }

size_t PhysicsWorld::pairTests() const { return engine_->pairTests(); }

const ProximityIndex& PhysicsWorld::proximity() const { return engine_->proximity(); }

size_t PhysicsWorld::sensorContactCount() const { return engine_->sensorContactCount(); }

std::optional<RaycastHit> PhysicsWorld::Raycast(Vec3 origin, Vec3 direction, float maxDistance,
                                                uint32_t mask, QueryTriggers triggers) {
  return engine_->Raycast(origin, direction, maxDistance, mask, triggers);
}

std::optional<RaycastHit> PhysicsWorld::SphereCast(Vec3 origin, float radius, Vec3 direction,
                                                   float maxDistance, uint32_t mask,
                                                   QueryTriggers triggers) {
  return engine_->SphereCast(origin, radius, direction, maxDistance, mask, triggers);
}

std::vector<Collider*> PhysicsWorld::OverlapSphere(Vec3 center, float radius, uint32_t mask,
                                                   QueryTriggers triggers) {
  return engine_->OverlapSphere(center, radius, mask, triggers);
}

}  // namespace sf
