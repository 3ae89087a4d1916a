#pragma once
#include <array>
#include <cstdint>

#include "engine/core/slot_list.h"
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

  // The enabled ones of each kind, in the order they were enabled.
  SlotList<MeshRenderer>& meshRenderers() { return meshRenderers_; }
  SlotList<LineRenderer>& lines() { return lines_; }
  SlotList<TrailRenderer>& trails() { return trails_; }
  SlotList<ParticleSystem>& particleSystems() { return particleSystems_; }
  SlotList<DirectionalLight>& lights() { return lights_; }
  // An enabled directional light (the scene has one sun), or null.
  DirectionalLight* sun() const;

  // A fresh seed for an effect's own random numbers (the game's stay untouched).
  uint64_t NextEffectSeed() { return ++effectSeeds_; }
  // Advances trails and particles by the frame's game time; the Draw phase calls it.
  void Step();

 private:
  template <class T>
  static int& ActiveSlot(T& item);

  World& world_;
  RenderSettings settings_;
  RenderQuality quality_;
  std::array<MeshRef, 6> primitives_;
  SlotList<MeshRenderer> meshRenderers_{&ActiveSlot<MeshRenderer>};
  SlotList<LineRenderer> lines_{&ActiveSlot<LineRenderer>};
  SlotList<TrailRenderer> trails_{&ActiveSlot<TrailRenderer>};
  SlotList<ParticleSystem> particleSystems_{&ActiveSlot<ParticleSystem>};
  SlotList<DirectionalLight> lights_{&ActiveSlot<DirectionalLight>};
  uint64_t effectSeeds_ = 0;
};

}  // namespace sf
