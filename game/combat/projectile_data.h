#pragma once
#include <string>
#include <vector>

namespace sf {

// One trail colour ramp: the colour at the projectile fading to the colour at the tail.
struct TrailGradient {
  std::string from;  // "#RRGGBB"
  std::string to;
  float fromAlpha = 1;
  float toAlpha = 0;

  template <class V>
  void Fields(V& v) {
    v("from", from);
    v("fromAlpha", fromAlpha);
    v("to", to);
    v("toAlpha", toAlpha);
  }
};

// Tuning of one kind of projectile; read from data, shared by every projectile of the kind.
struct ProjectileData {
  float speed = 0;          // units per second; for the arc, distance / speed is the flight time
  float flyAngle = 0;       // height of the arc's apex above the straight line, in units
  float damageRange = 0;    // splash radius
  std::string hitParticle;  // pool of the hit effect
  std::string hitSound;
  // [0] for shots at the enemy side (the player's side firing), [1] for shots at friends.
  std::vector<TrailGradient> gradients;

  template <class V>
  void Fields(V& v) {
    v("speed", speed);
    v("flyAngle", flyAngle);
    v("damageRange", damageRange);
    v("hitParticle", hitParticle);
    v("hitSound", hitSound);
    v("gradients", gradients);
  }
};

}  // namespace sf
