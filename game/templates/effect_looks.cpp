/*
 * Fills in particle systems and unlit materials from plain descriptions, for one-off bursts and
 * for looping streams.
 */
#include "game/templates/effect_looks.h"

namespace sf::looks {

MaterialRef Glow(const char* name, const char* hex, BlendMode blend) {
  MaterialRef m = MakeMaterial(name, ColorFromHex(hex));
  m->blend = blend;
  m->lit = false;
  return m;
}

void SetBurst(ParticleSystem& ps, const Burst& b, float scale) {
  ps.duration = 0.1f;
  // No steady emission: the particles all come from the single burst at time 0.
  ps.rateOverTime = 0;
  ps.bursts = {{0, b.count}};
  ps.startLifetime = b.lifetime;
  // Speed 1.5 to 3 at scale 3 becomes 4.5 to 9; count and lifetime are not scaled.
  ps.startSpeed = {b.speed.min * scale, b.speed.max * scale};
  ps.startSize = {b.size.min * scale, b.size.max * scale};
  ps.startColor = ColorFromHex(b.colour);
  ps.shapeAngle = b.angle;
  ps.colorOverLifetime = b.overLifetime;
  // White, leaving the colour to startColor.
  ps.material = Glow(b.material, "#FFFFFF", b.blend);
}

void SetStream(ParticleSystem& ps, const Stream& s) {
  ps.looping = true;
  ps.rateOverTime = s.rate;
  ps.startLifetime = s.lifetime;
  ps.startSpeed = s.speed;
  ps.startSize = s.size;
  ps.startColor = ColorFromHex(s.colour);
  ps.shapeAngle = s.angle;
  ps.colorOverLifetime = s.overLifetime;
  ps.material = Glow(s.material, "#FFFFFF", s.blend);
}

}  // namespace sf::looks
