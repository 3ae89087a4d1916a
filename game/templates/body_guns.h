#pragma once
#include "engine/core/math.h"
#include "engine/graphics/material.h"
#include "engine/scene/game_object.h"
#include "game/templates/child_object.h"
#include "game/templates/player_template.h"

namespace sf {

class TankGun;
class TowerRotater;

// The guns and turret of the player's bodies, from the shared gun layout.
namespace body_guns {

// Barrels side by side along x, each with its muzzle just past its end.
struct BarrelStyle {
  Vec3 centre;  // of the middle barrel
  Vec3 scale;
  float spacing;
  MaterialRef material;
};
// A gun of kind G on `go` with the layout's record, one barrel per muzzle plus `extraMuzzles`.
template <class G>
G& AddGun(GameObject& go, const PlayerTankContent::Gun& gun, int extraMuzzles,
          const BarrelStyle& style);

// A box pod with a short barrel per muzzle at `mount`, hidden until the damage level shows it.
template <class G>
G& AddGunPod(GameObject& parent, const PlayerTankContent::Gun& gun, Vec3 mount);

// The turret at `at` on `mount` that turns to the nearest enemy, with its sphere, and the
// range ring on the floor round the body.
TowerRotater& AddTurret(GameObject& body, GameObject& mount, const PlayerTankContent& content,
                        Vec3 at);

}  // namespace body_guns
}  // namespace sf
