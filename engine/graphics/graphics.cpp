/*
 * Keeps the lists of what a world draws and advances its effects from a Draw phase hook. Trails
 * get the absolute clock time, particles the frame's delta.
 */
#include "engine/graphics/graphics.h"

#include "engine/graphics/directional_light.h"
#include "engine/graphics/line_renderer.h"
#include "engine/graphics/mesh_renderer.h"
#include "engine/graphics/particle_system.h"
#include "engine/graphics/trail_renderer.h"

namespace sf {

// Defined here because reaching activeSlot_ needs the complete component types, which the header
// only declares.
template <class T>
int& Graphics::ActiveSlot(T& item) {
  return item.activeSlot_;
}

Graphics::Graphics(World& world) : world_(world) {
  // The hook captures this, so the object must outlive any run of the phase.
  world.AddPhaseHook(FramePhase::Draw, [this] { Step(); });
}

MeshRef Graphics::Primitive(PrimitiveType type) {
  MeshRef& slot = primitives_[static_cast<size_t>(type)];
  if (!slot) slot = std::make_shared<const Mesh>(PrimitiveMesh(type));
  return slot;
}

DirectionalLight* Graphics::sun() const {
  DirectionalLight* first = nullptr;
  // In a const method this is the read-only walk, so sun() may be called during another walk of
  // the lights.
  lights_.ForEach([&](DirectionalLight& light) {
    if (!first) first = &light;
  });
  return first;
}

void Graphics::Step() {
  const double now = world_.clock().time();
  const float dt = world_.clock().deltaTime();
  trails_.ForEach([now](TrailRenderer& t) { t.Step(now); });
  // A finished effect may go back to its pool (and leave the list) while we walk it.
  particleSystems_.ForEach([dt](ParticleSystem& ps) { ps.Simulate(dt); });
}

}  // namespace sf
