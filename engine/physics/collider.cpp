/*
 * Passes changes to a collider's enabled state, size, centre and trigger flag on to the physics
 * engine. While native_ is null there is no Bullet side, so the setters only store values that
 * registration reads later. A new centre waits for the next sync, while the other changes act at
 * once.
 */
#include "engine/physics/collider.h"

#include "engine/core/log.h"
#include "engine/physics/physics_engine.h"
#include "engine/physics/rigidbody.h"
#include "engine/scene/game_object.h"

namespace sf {

Collider::Collider() = default;

Collider::~Collider() {
  if (!native_) return;
  if (PhysicsEngine* e = PhysicsEngine::Find(*this)) e->DestroyCollider(*this);
}

Rigidbody* Collider::attachedRigidbody() const { return native_ ? native_->owner : nullptr; }

void Collider::SetCenter(Vec3 center) {
  center_ = center;
  if (!native_) return;
  native_->center = center;
  native_->syncedStamp = kUnsynced;  // pushed at the next step even if nothing moved
}

// Goes out of the world and back in because registration decides whether the collider is part of a
// body's shape or stands alone; it gets a new serial.
void Collider::SetTrigger(bool trigger) {
  if (trigger == isTrigger_) return;
  if (trigger && StaticOnly()) {
    Log::Error("Collider on \"{}\" is a triangle mesh and cannot be a trigger",
               gameObject().name());
    return;
  }
  isTrigger_ = trigger;
  if (!registered()) return;
  PhysicsEngine& e = PhysicsEngine::Of(*this);
  e.RemoveCollider(*this);
  e.AddCollider(*this);
}

void Collider::ShapeChanged() {
  // Null on an enabled collider means the last build gave no volume, so the new size gets another
  // try.
  if (native_)
    PhysicsEngine::Of(*this).ReplaceShape(*this);
  else if (awoken() && isActiveAndEnabled())
    PhysicsEngine::Of(*this).AddCollider(*this);
}

void Collider::OnEnable() { PhysicsEngine::Of(*this).AddCollider(*this); }

void Collider::OnDisable() {
  if (registered()) PhysicsEngine::Of(*this).RemoveCollider(*this);
}

}  // namespace sf
