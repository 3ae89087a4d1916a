#pragma once
#include <string>

#include "engine/scene/component.h"

namespace sf {

class ObjectPools;
class ParticleSystem;

// A pooled effect that goes back to its pool when its particles have finished.
class ParticleHandler : public Component {
 public:
  std::string poolName;  // the pool it belongs to, set in the template

  ParticleSystem* Particle() const { return particle; }
  void Awake() override;

 private:
  ParticleSystem* particle = nullptr;
  ObjectPools* poolService = nullptr;
};

}  // namespace sf
