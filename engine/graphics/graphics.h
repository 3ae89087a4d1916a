#pragma once
#include <array>
#include <cstdint>

#include "engine/graphics/active_list.h"
#include "engine/graphics/primitives.h"
#include "engine/graphics/render_quality.h"
#include "engine/graphics/render_settings.h"
#include "engine/scene/world.h"

namespace sf {

class MeshRenderer;
class LineRenderer;
class TrailRenderer;
class ParticleSystem;
class DirectionalLight;

// What a world draws: the enabled renderers, effects and lights, the scene-wide look and
// what each quality level draws. Simulates trails and particles each frame (after LateUpdate), so
// headless runs see effects start and finish as a window would.
class Graphics : public Subsystem {
 public:
  explicit Graphics(World& world);

  RenderSettings& settings() { return settings_; }
  RenderQuality& quality() { return quality_; }
  // One shared mesh per primitive, so repeated objects draw as one batch.
  MeshRef Primitive(PrimitiveType type);

  ActiveList<MeshRenderer>& meshRenderers() { return meshRenderers_; }
  ActiveList<LineRenderer>& lines() { return lines_; }
  ActiveList<TrailRenderer>& trails() { return trails_; }
  ActiveList<ParticleSystem>& particleSystems() { return particleSystems_; }
  ActiveList<DirectionalLight>& lights() { return lights_; }
  // An enabled directional light (the scene has one sun), or null.
  DirectionalLight* sun() const;

  // A fresh seed for an effect's own random numbers (the game's stay untouched).
  uint64_t NextEffectSeed() { return ++effectSeeds_; }
  // Advances trails and particles by the frame's game time; the Draw phase calls it.
  void Step();

 private:
  World& world_;
  RenderSettings settings_;
  RenderQuality quality_;
  std::array<MeshRef, 6> primitives_;
  ActiveList<MeshRenderer> meshRenderers_;
  ActiveList<LineRenderer> lines_;
  ActiveList<TrailRenderer> trails_;
  ActiveList<ParticleSystem> particleSystems_;
  ActiveList<DirectionalLight> lights_;
  uint64_t effectSeeds_ = 0;
};

}  // namespace sf
