#pragma once
#include <string>

#include "engine/core/math.h"
#include "engine/scene/component.h"

namespace sf {

class Container;
class ObjectPools;
class PlayerController;
class RewardSupportTank;
class Transform;

// Calls squads of support tanks above the player and sends a transport helicopter for each
// tank whose fight is over.
class SupportManager : public Component {
 public:
  static constexpr float DROP_HEIGHT = 50;  // metres above the player a squad appears

  std::string supportTankGroup;  // the squad template
  std::string helicopterPool;    // the pool of transport helicopters
  Container* diContainer = nullptr;
  PlayerController* player = nullptr;

  void Members(MemberTable& t) override;
  void Start() override;

  // A new squad above the player.
  void CallSupport();
  // The point below `transform` at the player's height now.
  Vec3 GetLandingPos(const Transform& transform) const;
  void CallTransportHelicopter(Vec3 position, RewardSupportTank& tank, Quat rotation);
  Vec3 SpawnPosition() const { return spawnPosition; }

 private:
  ObjectPools* pools = nullptr;
  Vec3 spawnPosition{0};
};

}  // namespace sf
