/*
 * Arms the player's tank bodies: AddGun puts a weapon and its row of barrels on an object,
 * AddGunPod wraps that in a small hidden box, and AddTurret makes the turning tower with its range
 * ring. Each returns the component it made, so the caller can wire it further.
 */
#include "game/templates/body_guns.h"

#include "engine/physics/sensor_sphere.h"
#include "engine/scene/world.h"
#include "game/core/game_layers.h"
#include "game/player/player_weapon.h"
#include "game/player/tower_rotater.h"
#include "game/templates/combat_sounds.h"
#include "game/templates/looks.h"

namespace sf::body_guns {
namespace {
constexpr float RING_WIDTH = 0.35f;  // metres, once the ring is scaled to the sphere
// Cylinders stand along y; this lays the barrels down to point forward.
const Quat ALONG_Z = AngleAxis(90, kRight);
}  // namespace

template <class G>
G& AddGun(GameObject& go, const PlayerTankContent::Gun& gun, int extraMuzzles,
          const BarrelStyle& style) {
  auto& weapon = go.AddComponent<G>();
  weapon.weaponData = gun.weaponData;
  weapon.shootSound = CombatSound(gun.weaponData->shootSound);
  // Compiled only for weapon kinds that have a `shootCount`; the others ignore the record's value.
  if constexpr (requires { weapon.shootCount; }) weapon.shootCount = gun.shootCount;
  const int count = gun.muzzles + extraMuzzles;
  // Centres the row on `style.centre`. Three barrels spaced 0.14 apart start at -0.14 and stand at
  // -0.14, 0 and 0.14; a single one stands at the centre.
  const float first = -style.spacing * 0.5f * static_cast<float>(count - 1);
  for (int i = 0; i < count; ++i) {
    const Vec3 at = style.centre + Vec3(first + style.spacing * static_cast<float>(i), 0, 0);
    looks::Part(go, "Barrel", PrimitiveType::Cylinder, at, style.scale, style.material, ALONG_Z);
    // A cylinder reaches `scale.y` to either side of its middle, so the muzzle sits 0.1 past the
    // barrel's tip, clear of it.
    weapon.shootPoint.emplace_back(&Child(go, "Muzzle", at + Vec3(0, 0, style.scale.y + 0.1f)));
  }
  return weapon;
}

template <class G>
G& AddGunPod(GameObject& parent, const PlayerTankContent::Gun& gun, Vec3 mount) {
  GameObject& go = Child(parent, "DamageGun", mount);
  looks::Part(go, "Pod", PrimitiveType::Box, Vec3(0), {0.4f, 0.3f, 0.8f}, looks::Accent());
  G& weapon =
      AddGun<G>(go, gun, 0, {{0, 0.02f, 0.7f}, {0.09f, 0.35f, 0.09f}, 0.14f, looks::Tread()});
  go.SetActive(false);
  return weapon;
}

// The template bodies live in this source file, so each weapon kind used elsewhere needs its
// instantiation here, or linking fails.
template PlayerWeapon& AddGun<PlayerWeapon>(GameObject&, const PlayerTankContent::Gun&, int,
                                            const BarrelStyle&);
template TankGun& AddGun<TankGun>(GameObject&, const PlayerTankContent::Gun&, int,
                                  const BarrelStyle&);
template PlayerWeapon& AddGunPod<PlayerWeapon>(GameObject&, const PlayerTankContent::Gun&, Vec3);
template TankGun& AddGunPod<TankGun>(GameObject&, const PlayerTankContent::Gun&, Vec3);

TowerRotater& AddTurret(GameObject& body, GameObject& mount, const PlayerTankContent& content,
                        Vec3 at) {
  GameObject& turret = Child(mount, "Tower", at);
  turret.SetLayer(game_layers::PLAYER);  // meets units, not the coins
  turret.AddComponent<SensorSphere>();
  auto& rotater = turret.AddComponent<TowerRotater>();
  rotater.playerData = content.data;
  // Ten metres ahead on the mount, not on the turret, so it stays put while the turret turns.
  rotater.bodyRotation = &Child(mount, "TowerRest", at + Vec3(0, 0, 10));

  GameObject& ring = Child(body, "RangeRing", Vec3(0));
  // The ring's widths are divided by the scale it will later be given: at a scale of 7, 0.35
  // becomes 0.05 and shows as 0.35 again. The trigger radius must therefore not be zero.
  const float scale = content.data.triggerRadius * TowerRotater::RING_PER_TRIGGER_RADIUS;
  looks::Ring(ring, 1, looks::Friend(), looks::Accent(),
              {96, RING_WIDTH / scale, 0.04f / scale, 0.03f / scale});
  rotater.attackRadiusTransform = &ring;
  return rotater;
}

}  // namespace sf::body_guns
