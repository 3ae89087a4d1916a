#pragma once
#include <cmath>
#include <limits>
#include <string>

namespace sf {

// Tuning of one kind of unit, shared by every unit of that kind; read from data, never
// written at run time. Pools, sounds and the particle are named by their keys.
struct NPCData {
  float healthPoints = 0;
  float movementSpeed = 0;
  float attackSpeed = 1;
  int damagePoints = 0;
  float triggerDistance = 0;
  float offsetRadius = 0;
  float cooldownTime = 0;
  float freezeTime = 0;
  float aimTime = 0;
  float rotationOffset = 0;
  std::string pool;
  std::string lootPool;
  std::string shootSound;
  std::string dieSound;
  int lootCount = 0;
  std::string deathParticle;

  template <class V>
  void Fields(V& v) {
    v("healthPoints", healthPoints);
    v("movementSpeed", movementSpeed);
    v("attackSpeed", attackSpeed);
    v("damagePoints", damagePoints);
    v("triggerDistance", triggerDistance);
    v("offsetRadius", offsetRadius);
    v("cooldownTime", cooldownTime);
    v("freezeTime", freezeTime);
    v("aimTime", aimTime);
    v("rotationOffset", rotationOffset);
    v("pool", pool);
    v("lootPool", lootPool);
    v("shootSound", shootSound);
    v("dieSound", dieSound);
    v("lootCount", lootCount);
    v("deathParticle", deathParticle);
  }
};

// A float health as a whole number: the fraction dropped toward zero (9.9 → 9, −0.5 → 0),
// saturating instead of overflowing.
inline int TruncateHealth(float value) {
  if (std::isnan(value)) return 0;
  const float t = std::trunc(value);
  if (t >= static_cast<float>(std::numeric_limits<int>::max()))
    return std::numeric_limits<int>::max();
  if (t <= static_cast<float>(std::numeric_limits<int>::min()))
    return std::numeric_limits<int>::min();
  return static_cast<int>(t);
}

}  // namespace sf
