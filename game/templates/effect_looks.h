#pragma once
#include "engine/graphics/gradient.h"
#include "engine/graphics/material.h"
#include "engine/graphics/particle_system.h"

namespace sf::looks {

// An unlit material for effects and markers.
MaterialRef Glow(const char* name, const char* hex, BlendMode blend);

// One burst of a puff; sizes and speeds scale with the effect.
struct Burst {
  const char* material;
  BlendMode blend;
  int count;
  FloatRange lifetime;
  FloatRange speed, size;  // per metre of the effect's size
  const char* colour;
  float angle;
  Gradient overLifetime;
};
void SetBurst(ParticleSystem& ps, const Burst& b, float scale);

// A steady looping stream, as of fire or smoke.
struct Stream {
  const char* material;
  BlendMode blend;
  float rate;  // particles per second
  FloatRange lifetime, speed, size;
  const char* colour;
  float angle;
  Gradient overLifetime;
};
void SetStream(ParticleSystem& ps, const Stream& s);

}  // namespace sf::looks
