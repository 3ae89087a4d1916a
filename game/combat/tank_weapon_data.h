#pragma once
#include <string>

namespace sf {

// Tuning of one of the player tank's guns; read from data.
struct TankWeaponData {
  float attackCooldown = 0;  // seconds between the gun's bursts
  float attackRadius = 28;   // the gun fires only while the nearest enemy is this close
  int damagePoints = 0;      // per projectile
  std::string pool;          // of the gun's projectiles
  std::string shootSound;

  template <class V>
  void Fields(V& v) {
    v("attackCooldown", attackCooldown);
    v("attackRadius", attackRadius);
    v("damagePoints", damagePoints);
    v("pool", pool);
    v("shootSound", shootSound);
  }
};

}  // namespace sf
