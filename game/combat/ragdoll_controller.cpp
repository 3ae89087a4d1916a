/*
 * Switches the bodies of a skeleton between animation and physics. Awake collects them once,
 * inactive ones included, and turns the ragdoll off.
 */
#include "game/combat/ragdoll_controller.h"

#include "engine/physics/rigidbody.h"
#include "engine/physics/shape_colliders.h"

namespace sf {
namespace {
template <class T>
std::vector<WeakRef<T>> Below(const Component& root) {
  // Weak references let ActivateRagdoll skip a limb that has been destroyed since Awake.
  std::vector<WeakRef<T>> found;
  for (T* c : root.GetComponentsInChildren<T>(true)) found.emplace_back(c);
  return found;
}
}  // namespace

void RagdollController::Awake() {
  rigidbodies = Below<Rigidbody>(*this);
  capsuleColliders = Below<CapsuleCollider>(*this);
  characterControllers = Below<CharacterController>(*this);
  ActivateRagdoll(false);
}

void RagdollController::ActivateRagdoll(bool flag) {
  // Kinematic is the reverse of the flag: a body must stop being kinematic before forces can move
  // it.
  for (const auto& rb : rigidbodies)
    if (Rigidbody* body = rb.Get()) body->SetKinematic(!flag);
  for (const auto& c : capsuleColliders)
    if (Collider* collider = c.Get()) collider->SetEnabled(flag);
  for (const auto& c : characterControllers)
    if (Collider* collider = c.Get()) collider->SetEnabled(flag);
}

}  // namespace sf
