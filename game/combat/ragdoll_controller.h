#pragma once
#include <vector>

#include "engine/scene/world.h"

namespace sf {

class CapsuleCollider;
class CharacterController;
class Rigidbody;

// The jointed bodies of a soldier's skeleton: kinematic with their colliders off while the
// animation drives the limbs, simulated once the soldier falls.
class RagdollController : public Component {
 public:
  WeakRef<Rigidbody> mainRb;  // the central body: blasts push it, the death puff starts there

  // Off: the animation drives the limbs; on: physics does.
  void ActivateRagdoll(bool flag);
  Rigidbody* MainRb() const { return mainRb.Get(); }

  void Awake() override;

 private:
  std::vector<WeakRef<Rigidbody>> rigidbodies;
  std::vector<WeakRef<CapsuleCollider>> capsuleColliders;
  std::vector<WeakRef<CharacterController>> characterControllers;
};

}  // namespace sf
