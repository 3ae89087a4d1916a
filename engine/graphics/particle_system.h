#pragma once
#include <vector>

#include "engine/core/event.h"
#include "engine/core/random.h"
#include "engine/graphics/gradient.h"
#include "engine/graphics/material.h"
#include "engine/scene/component.h"

namespace sf {

struct FloatRange {
  float min = 1;
  float max = 1;
};

struct ParticleBurst {
  float time = 0;  // seconds into each cycle
  int count = 10;
};

enum class ParticleShape { Cone, Sphere };

// Billboard particles simulated on game time. A system plays from Play() until its
// emission has ended (the duration ran out, or Stop) and its last particle has died; then
// isPlaying() turns false and onStopped is raised. Play, Stop and Clear reach the active
// child systems too, as a pooled effect is usually a small tree of them.
class ParticleSystem final : public Component {
 public:
  struct Particle {
    Vec3 position;  // world space, or the object's space when !worldSpace
    Vec3 velocity;
    float age;
    float lifetime;
    float size;
    Color color;
  };

  // --- Authored settings ---
  float duration = 1;  // seconds of one emission cycle
  bool looping = false;
  bool playOnEnable = true;  // also when taken from a pool again
  float startDelay = 0;
  FloatRange startLifetime{1, 1};
  FloatRange startSpeed{5, 5};
  FloatRange startSize{0.5f, 0.5f};
  Color startColor{1, 1, 1, 1};
  float gravityModifier = 0;  // 1 = 9.81 m/s² downwards
  int maxParticles = 1000;
  bool worldSpace = true;
  float rateOverTime = 10;  // particles per second while emitting
  std::vector<ParticleBurst> bursts;
  ParticleShape shape = ParticleShape::Cone;  // cones open along the object's forward axis
  float shapeAngle = 25;                      // degrees from the axis
  float shapeRadius = 0;
  Curve sizeOverLifetime;      // multiplies the start size
  Gradient colorOverLifetime;  // multiplies the start colour
  MaterialRef material;        // blend mode and tint; unlit

  // --- Control ---
  // Restarts the cycle unless it is already emitting.
  void Play(bool withChildren = true);
  // Ends emission; live particles finish unless clear is set.
  void Stop(bool withChildren = true, bool clear = false);
  // Removes live particles; emission goes on.
  void Clear(bool withChildren = true);
  // Adds count particles at once (capped by maxParticles).
  void Emit(int count);
  bool isPlaying(bool withChildren = true) const;
  bool isEmitting() const { return emitting_; }
  Event<> onStopped;

  const std::vector<Particle>& particles() const { return particles_; }
  size_t particleCount() const { return particles_.size(); }
  Vec3 WorldPosition(const Particle& p) const;
  float SizeOf(const Particle& p) const;
  Color ColorOf(const Particle& p) const;

  // One frame of simulation; the graphics step calls it.
  void Simulate(float dt);

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class Graphics;
  template <class F>
  void ForTree(bool withChildren, F&& f);
  void EmitFor(float seconds);
  void FireBursts(float from, float to);
  void StopIfDone();

  std::vector<Particle> particles_;
  Random random_;
  bool playing_ = false;
  bool emitting_ = false;
  float cycleTime_ = 0;
  float delayLeft_ = 0;
  bool delayPending_ = false;
  float emitCarry_ = 0;
  int activeSlot_ = -1;
};

}  // namespace sf
