#pragma once
#include "game/combat/base_bot_ai.h"
#include "game/combat/combat_interfaces.h"
#include "game/combat/i_alive.h"

namespace sf {

class CapsuleCollider;
class RagdollController;
class StickmanMatSwapper;

// A soldier: flickers when hit, falls into a ragdoll with the dead look and vanishes in a
// puff 3 s later, is thrown by blasts, and a ram crushes it outright.
class StickmanUnit : public BaseRangeAI, public ISmashable, public IExplosionPushable {
 public:
  static constexpr double DISAPPEAR_SECONDS = 3;
  static constexpr float PUSH_UP = 45;      // m/s
  static constexpr float PUSH_SPREAD = 10;  // per metre from the blast, not normalised

  // Killed at once: blood, the body gone in this frame, no puff.
  void GetSmash() override;
  void PushFromExplosion(sf::Transform& blastCentre) override;
  void OnHealthChanged(int health) override;

  void Awake() override;
  void OnEnable() override;
  void Members(MemberTable& t) override;

 protected:
  void Die() override;

 private:
  Routine Disappear();

  StickmanMatSwapper* matSwapper = nullptr;
  CapsuleCollider* capsuleCollider = nullptr;
  RagdollController* ragdollController = nullptr;
};

}  // namespace sf
