#include "game/templates/barrack_template.h"

#include <fmt/format.h>

#include "engine/audio/audio_clip.h"
#include "engine/physics/shape_colliders.h"
#include "game/audio/audio_manager.h"
#include "game/content/data_record.h"
#include "game/content/level_catalog.h"
#include "game/content/unit_names.h"
#include "game/core/game_layers.h"
#include "game/economy/barracks_builder.h"
#include "game/economy/rifleman_barrack_upgrader.h"
#include "game/economy/unit_factory.h"
#include "game/economy/unit_position_handler.h"
#include "game/templates/child_object.h"
#include "game/templates/looks.h"
#include "game/templates/sounds.h"
#include "game/templates/unit_templates.h"
#include "game/ui/build_spot_show.h"
#include "game/ui/coin_look.h"

namespace sf {
namespace {
const Vec3 SPOT_SIZE{5, 2, 5};
const Vec3 IN_FRONT{0, 0, -6};
const Vec3 UPGRADE_AT{-5.5f, 0, -1};
const Vec3 UPGRADE_SIZE{3.5f, 2, 3.5f};
const Vec3 SPAWN_AT{0, 0, -2.8f};
const Vec3 FOOTPRINT{5, 4.5f, 5};  // the largest building model, walls for the tank
constexpr float LINE_WIDTH = 0.18f;
constexpr float LINE_HEIGHT = 0.05f;

// Each kind and the unit it first produces, whose data seeds the barrack's statistics.
struct KindSetUp {
  const char* kind;
  const char* unit;
};
const KindSetUp KINDS[] = {{RIFLEMAN_BARRACK, unit_names::ARMY_SOLDIER},
                           {TANK_BARRACK, unit_names::ARMY_TANKS[0]}};

// A rising chime played by one voice at a time.
std::shared_ptr<const AudioClip> Chime(const char* name, std::initializer_list<float> notes) {
  auto chime = sounds::Chime(name, notes, 0.09f);
  chime->SetMaxVoices(1);
  return chime;
}
// As for every finished building work; an upgrade's rises higher.
const std::shared_ptr<const AudioClip>& BuiltChime() {
  static const auto clip = Chime("built", {523.25f, 659.25f, 783.99f, 1046.5f});
  return clip;
}
const std::shared_ptr<const AudioClip>& UpgradedChime() {
  static const auto clip = Chime("upgraded", {783.99f, 1046.5f, 1318.5f});
  return clip;
}

void Flag(GameObject& model, Vec3 poleAt, float height) {
  looks::Part(model, "FlagPole", PrimitiveType::Cylinder, poleAt + Vec3(0, height * 0.5f, 0),
              {0.14f, height, 0.14f}, looks::Accent());
  looks::Part(model, "Flag", PrimitiveType::Box, poleAt + Vec3(0.65f, height - 0.35f, 0),
              {1.2f, 0.75f, 0.06f}, looks::Friend());
}

// A box building with a roof, a door facing the slots and a flag.
GameObject& Building(GameObject& factory, const std::string& name, Vec3 size) {
  GameObject& model = Child(factory, name);
  looks::Part(model, "Walls", PrimitiveType::Box, {0, size.y * 0.5f, 0}, size, looks::Friend());
  looks::Part(model, "Roof", PrimitiveType::Box, {0, size.y + 0.1f, 0},
              {size.x + 0.4f, 0.25f, size.z + 0.4f}, looks::Tread());
  looks::Part(model, "Door", PrimitiveType::Box, {0, 0.9f, -size.z * 0.5f - 0.02f},
              {1.4f, 1.8f, 0.06f}, looks::Tread());
  Flag(model, {size.x * 0.5f - 0.4f, size.y + 0.2f, size.z * 0.5f - 0.4f}, 1.2f);
  return model;
}

// The rifleman barrack's three buildings: a hut, then sandbags and a second flag, then a
// second storey with corner towers.
std::vector<WeakRef<GameObject>> RiflemanBuildings(GameObject& factory) {
  GameObject& hut = Building(factory, "Building 0", {4, 3, 4});
  GameObject& post = Building(factory, "Building 1", {4.4f, 3.4f, 4.4f});
  for (int i = -1; i <= 1; i += 2)
    looks::Part(post, "Sandbags", PrimitiveType::Box, {i * 1.6f, 0.35f, -2.45f}, {1.3f, 0.7f, 0.5f},
                looks::Sand());
  Flag(post, {-1.8f, 3.6f, 1.8f}, 1.2f);
  GameObject& fort = Building(factory, "Building 2", {4.8f, 3.2f, 4.8f});
  looks::Part(fort, "Storey", PrimitiveType::Box, {0, 3.9f, 0.4f}, {3, 1.4f, 3}, looks::Friend());
  for (int x = -1; x <= 1; x += 2)
    for (int z = -1; z <= 1; z += 2)
      // The cylinder primitive is 2 tall: these stand 4.5 m, from the ground up.
      looks::Part(fort, "Tower", PrimitiveType::Cylinder, {x * 2.4f, 2.25f, z * 2.4f},
                  {0.9f, 2.25f, 0.9f}, looks::Accent());
  return {&hut, &post, &fort};
}

// How a kind's standing slots are laid out: columns across, and each slot's size.
struct SlotGrid {
  int columns;
  Vec2 cell;
};
const SlotGrid SOLDIER_SLOTS{3, {SPOT_SIZE.x / 3, SPOT_SIZE.z / 2}};
const SlotGrid TANK_SLOTS{2, {4, 4.5f}};  // a tank is some 3.4 m across

// The standing slots: white-framed places in rows from the building outward, the first on
// the left.
UnitPositionHandler& UnitSlots(GameObject& barrack, int count, const SlotGrid& grid) {
  GameObject& holder = Child(barrack, "UnitPos", IN_FRONT);
  const Vec2 cell = grid.cell;
  for (int i = 0; i < count; ++i) {
    const int r = i / grid.columns, c = i % grid.columns;
    const Vec3 at(cell.x * (c + 0.5f - grid.columns * 0.5f), 0,
                  SPOT_SIZE.z * 0.5f - cell.y * (r + 0.5f));
    GameObject& slot = Child(holder, fmt::format("UnitPosition {}", i), at);
    slot.AddComponent<UnitPosition>();
    looks::Part(slot, "Slot", PrimitiveType::Box, {0, LINE_HEIGHT, 0},
                {cell.x * 0.8f, 0.04f, cell.y * 0.8f}, looks::Accent());
    looks::Part(slot, "SlotInside", PrimitiveType::Box, {0, LINE_HEIGHT + 0.01f, 0},
                {cell.x * 0.8f - 2 * LINE_WIDTH, 0.04f, cell.y * 0.8f - 2 * LINE_WIDTH},
                looks::Concrete());
  }
  return holder.AddComponent<UnitPositionHandler>();
}

// The green place beside the building where the player pays for the next level.
BarrackUpgrader& UpgradeSpot(GameObject& factory, const LayoutBuildSpot& place,
                             const BarrackKinds::Kind& kind, bool rifleman) {
  GameObject& spot = Child(factory, "UpgradeSpot", UPGRADE_AT);
  auto& volume = spot.AddComponent<BoxCollider>();
  volume.SetTrigger(true);
  volume.SetSize(UPGRADE_SIZE);
  BarrackUpgrader& upgrader = rifleman ? spot.AddComponent<RiflemanBarrackUpgrader>()
                                       : spot.AddComponent<BarrackUpgrader>();
  upgrader.barrackData = kind.data;
  upgrader.barrackData.fileName = place.barrackName + "_BarrackStats";
  upgrader.botData = kind.unit;
  looks::Outline(spot, {UPGRADE_SIZE.x, UPGRADE_SIZE.z},
                 {LINE_WIDTH, 1, 0.6f, looks::Zone(), looks::Accent()});
  looks::Part(spot, "Arrow", PrimitiveType::Box, {0, LINE_HEIGHT, 0.2f}, {0.5f, 0.04f, 1.4f},
              looks::Zone());
  looks::Part(spot, "ArrowHead", PrimitiveType::Box, {0, LINE_HEIGHT, -0.6f}, {1.1f, 0.04f, 0.5f},
              looks::Zone(), glm::angleAxis(glm::radians(45.f), Vec3(0, 1, 0)));
  return upgrader;
}

// Coins streaming from the player into `building` while `spot` is paid, and the building
// rising with `sound` once it is.
template <class Spot>
void PaidCoinShow(Spot& spot, GameObject& building, SoundSO sound) {
  GameObject& on = spot.gameObject();
  auto& show = on.AddComponent<BuildSpotShow>();
  show.spot = &spot;
  show.into = &building;
  show.rises = &building;
  show.audio = &on.AddComponent<AudioManager>();
  show.builtSound = std::move(sound);
  show.makeCoin = [](GameObject& parent) -> GameObject& {
    GameObject& coin = looks::Part(parent, "PaidCoin", PrimitiveType::Cylinder, Vec3(0),
                                   {0.8f, 0.1f, 0.8f}, looks::Gold());
    coin.AddComponent<CoinLook>();
    return coin;
  };
}
}  // namespace

bool BarrackKinds::Load(const std::filesystem::path& contentDir, std::string* error) {
  kinds_.clear();
  std::string faults;
  const auto units = unit_scene::LoadContent(contentDir, &faults);
  for (const KindSetUp& k : KINDS) {
    std::string why;
    auto data = LoadDataRecord<BarrackData>(
        contentDir / "barracks" / (std::string(k.kind) + ".json"), &why);
    AddFaultLines(&faults, why);
    if (data && units) kinds_[k.kind] = {*data, units->find(k.unit)->second};
  }
  if (faults.empty()) return true;
  kinds_.clear();
  if (error) *error = faults;
  return false;
}

BarracksBuilder& BuildBarrack(GameObject& group, const LayoutBuildSpot& place) {
  const BarrackKinds::Kind& kind = group.world().Get<BarrackKinds>().Get(place.kind);
  const bool rifleman = place.kind == RIFLEMAN_BARRACK;
  GameObject& barrack = Child(group, place.barrackName, LevelCatalog::ToVec3(place.position));
  // Wakes whole, in child order, also when built outside a template.
  barrack.SetActive(false);
  UnitFactory& factory =
      rifleman ? barrack.AddComponent<UnitFactory>() : barrack.AddComponent<TankFactory>();
  if (rifleman)
    factory.pool = {unit_names::ARMY_SOLDIER};
  else
    factory.pool.assign(std::begin(unit_names::ARMY_TANKS), std::end(unit_names::ARMY_TANKS));
  factory.cooldown = place.cooldown;
  factory.spawnPosition = &Child(barrack, "SpawnPosition", SPAWN_AT);

  // Slots before the building: the upgrade spot unlocks them as it wakes.
  UnitPositionHandler& slots =
      UnitSlots(barrack, kind.data.unitPosCount, rifleman ? SOLDIER_SLOTS : TANK_SLOTS);
  factory.positionHandler = &slots;

  GameObject& building = Child(barrack, "Factory");
  // Shown once built: from then on the tank drives around it.
  building.SetLayer(game_layers::OBSTACLE);
  auto& walls = building.AddComponent<BoxCollider>();
  walls.SetCenter({0, FOOTPRINT.y * 0.5f, 0});
  walls.SetSize(FOOTPRINT);
  BarrackUpgrader& upgrader = UpgradeSpot(building, place, kind, rifleman);
  upgrader.positionHandler = &slots;
  factory.upgrader = &upgrader;
  // The models apart from the spot, so that an upgrade's rise leaves the spot flat.
  GameObject& models = Child(building, "Models");
  if (auto* rifles = dynamic_cast<RiflemanBarrackUpgrader*>(&upgrader))
    rifles->barracks = RiflemanBuildings(models);
  else
    Building(models, "Building", {4.6f, 3, 4.2f});
  PaidCoinShow(upgrader, models, {"Upgraded", UpgradedChime()});

  GameObject& spotObject = Child(barrack, "BuildSpot", IN_FRONT);
  auto& volume = spotObject.AddComponent<BoxCollider>();
  volume.SetTrigger(true);
  volume.SetSize(SPOT_SIZE);
  auto& spot = spotObject.AddComponent<BarracksBuilder>();
  spot.barrackName = place.barrackName;
  spot.prise = place.prise;
  spot.factory = &building;
  spot.unitPos = &slots.gameObject();
  GameObject& marking = Child(spotObject, "BuildPlace");
  // White dashes: a place still to be built.
  looks::Outline(marking, {SPOT_SIZE.x, SPOT_SIZE.z},
                 {LINE_WIDTH, 1, 0.6f, looks::Accent(), looks::Accent()});
  looks::Part(marking, "Coin", PrimitiveType::Cylinder, {0, 0.15f, 0}, {1.2f, 0.05f, 1.2f},
              looks::Gold());
  spot.buildPlace = &marking;
  PaidCoinShow(spot, building, {"Built", BuiltChime()});
  barrack.SetActive(true);
  return spot;
}

}  // namespace sf
