#pragma once
#include <string>

#include "engine/scene/world.h"

namespace sf {

class ObjectPools;
class ParticleSystem;

// The small red splatter of a smashed soldier; goes back to the pool "Blood Splatter"
// 1.25 s after it was taken.
class BloodSplatter : public Component {
 public:
  static constexpr double SECONDS = 1.25;

  WeakRef<ParticleSystem> bloodParticle;  // set in the template

  void Awake() override;
  void OnEnable() override;

 private:
  Routine ReturnToPool();

  ObjectPools* poolService = nullptr;
};

// Sets a vehicle's wreck on fire: the fire burns on its body.
class VehicleCrushController : public Component {
 public:
  WeakRef<GameObject> body;  // the wreck's body, set in the template

  void CrushVehicle();

  void Start() override;

 private:
  ObjectPools* poolService = nullptr;
};

// The explosion and the lasting fire of a support tank's death.
class DeadFXHandler : public Component {
 public:
  std::string deadFXPool;  // pools named in the template
  std::string fireFX;

  void GetDeadFX();

  void Start() override;

 private:
  ObjectPools* poolService = nullptr;
};

}  // namespace sf
