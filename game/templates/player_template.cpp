/*
 * Loads the player's tank from its data files and builds the root object that carries it.
 * LoadPlayerTank joins the player data, the gun layout and the weapon records into one
 * PlayerTankContent, or returns nothing with an error text. BuildPlayerTank then adds physics,
 * control, tiers and loot pickup to the root. The visible body is not made here: TierHandler gets
 * the template names and a parent to spawn under.
 */
#include "game/templates/player_template.h"

#include "engine/physics/rigidbody.h"
#include "engine/physics/shape_colliders.h"
#include "engine/scene/world.h"
#include "game/content/data_record.h"
#include "game/core/game_layers.h"
#include "game/economy/loot_collection_area.h"
#include "game/economy/reward_spawner.h"
#include "game/economy/tier_handler.h"
#include "game/player/player_controller.h"
#include "game/player/player_guns_data.h"
#include "game/player/player_mover.h"
#include "game/templates/combat_templates.h"
#include "game/templates/looks.h"
#include "game/templates/tier_bodies.h"

namespace sf {
namespace {
constexpr float COLLECTOR_RADIUS = 3.5f;
const Vec3 HULL_SIZE{2.4f, 1.2f, 3.4f};
// Equals one more than the number of GUN_MOUNTS in the mech body; a new mount there needs a higher
// limit here.
constexpr size_t MAX_GUNS = 5;  // the main gun and a pod on each mount of a body
}  // namespace

std::optional<PlayerTankContent> LoadPlayerTank(const std::filesystem::path& folder,
                                                const std::string& playerDataFile,
                                                std::string* error) {
  PlayerTankContent content;
  auto data = LoadDataRecord<PlayerData>(folder / playerDataFile, error);
  // Each load runs only if the one before it succeeded, so one test of `layout` covers all three
  // and the error text is that of the first failure.
  const auto combat = data ? combat_scene::LoadContent(folder, error) : std::nullopt;
  const auto layout =
      combat ? LoadDataRecord<PlayerGunsData>(folder / PLAYER_GUNS_FILE, error) : std::nullopt;
  if (!layout) return std::nullopt;
  content.data = *data;
  // Reports problems in the gun file only, and copes with a null `error`.
  const auto fail = [&](const std::string& why) {
    if (error) *error = (folder / PLAYER_GUNS_FILE).string() + ": " + why;
    return std::nullopt;
  };
  // The lower limit matters to the bodies, which take the main gun with front() and do not test
  // for an empty list.
  if (layout->weapons.empty() || layout->weapons.size() > MAX_GUNS)
    return fail("field \"weapons\" must hold 1 to " + std::to_string(MAX_GUNS) + " guns");
  for (size_t i = 0; i < layout->weapons.size(); ++i) {
    const PlayerGunData& gun = layout->weapons[i];
    // Guns refer to weapons by name. The file's order is kept, so the first entry becomes the main
    // gun and the others the pods.
    const auto record = combat->tankWeapons.find(gun.weaponData);
    if (record == combat->tankWeapons.end())
      return fail("field \"weapons[" + std::to_string(i) +
                  "].weaponData\" names no tank weapon: \"" + gun.weaponData + "\"");
    content.guns.push_back({record->second, gun.shootCount, gun.muzzles});
  }
  return content;
}

void BuildPlayerTank(GameObject& root, const PlayerTankContent& content) {
  World& world = root.world();
  // Comes before the layers are given out below.
  game_layers::SetUp(world);
  root.SetName("Player");
  root.SetLayer(game_layers::PLAYER);
  root.SetTag("Player");

  auto& body = root.AddComponent<Rigidbody>();
  body.SetMass(20);
  body.SetUseGravity(false);  // the base is flat: the tank stays on the ground plane
  // Only y is frozen, so the tank still moves over the floor in x and z. With all three rotations
  // frozen as well, a collision cannot tip or spin it.
  body.SetFreezePosition({false, true, false});
  body.SetFreezeRotation({true, true, true});
  auto& hull = root.AddComponent<BoxCollider>();
  hull.SetSize(HULL_SIZE);
  // Raised by half its height, 0.6, so that the box stands on the root's origin and not half below
  // it.
  hull.SetCenter({0, HULL_SIZE.y / 2, 0});

  root.AddComponent<PlayerController>().playerData = content.data;
  // A mask with the single bit of the obstacle layer, which the level gives to its obstacles and
  // edge walls.
  root.AddComponent<PlayerMover>().layerMask = 1u << game_layers::OBSTACLE;

  auto& tiers = root.AddComponent<TierHandler>();
  tiers.tiers = tier_bodies::TemplateNames();
  tiers.spawnParent = &world.CreateObject("Bodies", &root.transform());
  tiers.deadMat = looks::Burnt();

  // A separate child, because the pickup trigger needs a layer of its own while the hull stays on
  // PLAYER. Its radius of 3.5 reaches 1.8 past the hull's front, which is 1.7 from the centre.
  GameObject& collector = world.CreateObject("LootCollector", &root.transform());
  collector.SetLayer(game_layers::COLLECTOR);
  auto& area = collector.AddComponent<SphereCollider>();
  area.SetTrigger(true);
  area.SetRadius(COLLECTOR_RADIUS);
  collector.AddComponent<LootCollectionArea>();

  // The reward screen's coins spill just ahead of the tank, where it collects them.
  GameObject& spill = world.CreateObject("RewardSpawner", &root.transform());
  // Local to the root, so the spot stays 4 ahead of the tank however it moves or turns.
  spill.transform().SetLocalPosition({0, 1.5f, 4});
  spill.AddComponent<RewardSpawner>();
}

}  // namespace sf
