/*
 * Registers one body template per tier and holds the finishing steps for the body builders. A
 * builder such as BuildTank collects its upgrade parts, fills up the damage list with
 * PadDamageParts and hands everything to FinishBody. That order is needed because FinishBody
 * checks the number of parts.
 */
#include "game/templates/tier_bodies.h"

#include "engine/core/check.h"
#include "game/economy/tier_mesh_swapper.h"
#include "game/player/player_live.h"
#include "game/templates/body_guns.h"
#include "game/templates/looks.h"

namespace sf::tier_bodies {

// The position in the list is the tier, and Register relies on the same order to match names with
// builders.
const std::vector<std::string>& TemplateNames() {
  static const std::vector<std::string> names = {"Body Tank", "Body Heavy Tank", "Body Siege Tank",
                                                 "Body Mech", "Body Helicopter"};
  return names;
}

// The lambdas copy `content`, so the templates don't depend on the caller's object; the weapon
// records inside are shared, not copied.
void Register(World& world, const PlayerTankContent& content) {
  const auto& names = TemplateNames();
  for (int tier = 0; tier < 3; ++tier)
    world.templates().Register(names[static_cast<size_t>(tier)], [content, tier](GameObject& body) {
      BuildTank(body, content, tier);
    });
  world.templates().Register(names[3], [content](GameObject& body) { BuildMech(body, content); });
  world.templates().Register(names[4],
                             [content](GameObject& body) { BuildHelicopter(body, content); });
}

void FinishBody(GameObject& body, const BodyParts& parts, Vec3 aimAt, Vec3 barAt) {
  SF_CHECK(parts.hp.size() >= HP_PARTS && parts.speed.size() >= SPEED_PARTS &&
               parts.damage.size() >= DAMAGE_PARTS,
           "Body \"{}\" has too few upgrade parts", body.name());
  auto& live = body.AddComponent<PlayerLive>();
  live.fractionSide = FractionSide::Friend;
  auto& swapper = body.AddComponent<TierMeshSwapper>();
  swapper.playerLive = &live;
  const auto hidden = [](const std::vector<GameObject*>& from,
                         std::vector<WeakRef<GameObject>>& to) {
    // Keeps the order, so the first part in a list is the first in the swapper's. The swapper gets
    // weak references and does not own the parts.
    for (GameObject* part : from) {
      part->SetActive(false);
      to.emplace_back(part);
    }
  };
  hidden(parts.hp, swapper.hpObjects);
  hidden(parts.speed, swapper.speedObjects);
  hidden(parts.damage, swapper.damageObjects);
  swapper.hitPosition = &Child(body, "HitPosition", aimAt);
  swapper.healthBarPos = &Child(body, "HealthBarPosition", barAt);
}

void PadDamageParts(BodyParts& parts, GameObject& parent, Vec3 at) {
  // With two gun pods it adds two antennae, at x offsets 0 and 0.3; with four or more parts it
  // adds none.
  for (float x = 0; parts.damage.size() < DAMAGE_PARTS; x += 0.3f)
    parts.damage.push_back(&looks::Part(parent, "Antenna", PrimitiveType::Cylinder,
                                        at + Vec3(x, 0, 0), {0.05f, 0.6f, 0.05f}, looks::Accent()));
}

}  // namespace sf::tier_bodies
