#include "engine/graphics/graphics.h"

#include "engine/graphics/directional_light.h"
#include "engine/graphics/particle_system.h"
#include "engine/graphics/trail_renderer.h"

namespace sf {

Graphics::Graphics(World& world) : world_(world) {
  world.AddPhaseHook(FramePhase::Draw, [this] { Step(); });
}

MeshRef Graphics::Primitive(PrimitiveType type) {
  MeshRef& slot = primitives_[static_cast<size_t>(type)];
  if (!slot) slot = std::make_shared<const Mesh>(PrimitiveMesh(type));
  return slot;
}

DirectionalLight* Graphics::sun() const {
  return lights_.items().empty() ? nullptr : lights_.items().front();
}

void Graphics::Step() {
  const double now = world_.clock().time();
  const float dt = world_.clock().deltaTime();
  for (TrailRenderer* t : trails_.items()) t->Step(now);
  // A finished effect may go back to its pool (and leave the list) while we walk it.
  std::vector<WeakRef<ParticleSystem>> systems(particleSystems_.items().begin(),
                                               particleSystems_.items().end());
  for (const WeakRef<ParticleSystem>& ps : systems)
    if (ps && ps->isActiveAndEnabled()) ps->Simulate(dt);
}

}  // namespace sf
