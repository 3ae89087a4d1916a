#include "game/templates/level_template.h"

#include <algorithm>
#include <memory>

#include "engine/physics/shape_colliders.h"
#include "engine/scene/world.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/slider.h"
#include "game/battle/start_battle_area.h"
#include "game/combat/enemy_group.h"
#include "game/content/level_catalog.h"
#include "game/content/level_navigation.h"
#include "game/core/game_layers.h"
#include "game/core/level.h"
#include "game/economy/upgrade_area.h"
#include "game/level/timer.h"
#include "game/templates/base_content.h"
#include "game/templates/child_object.h"
#include "game/templates/heal_area_template.h"
#include "game/templates/looks.h"
#include "game/tutorial/tutorial_manager.h"
#include "game/ui/world_bar.h"

namespace sf {
namespace {
// The largest ring that stays inside a zone's floor rectangle.
float RingRadius(const LayoutBox& box) { return std::min(box.size[0], box.size[2]) * 0.5f; }

GameObject& BoxChild(GameObject& parent, const std::string& name, const LayoutBox& box) {
  GameObject& go = Child(parent, name, LevelCatalog::ToVec3(box.center));
  go.transform().SetLocalScale(LevelCatalog::ToVec3(box.size));
  return go;
}

// A slider drawn as a bar in the world, 2 above `parent`.
WorldBar& Gauge(GameObject& parent, const std::string& name, const MaterialRef& fillLook) {
  GameObject& bar = Child(parent, name, Vec3(0, 2, 0));
  WorldBar& look = bar.AddComponent<WorldBar>();
  look.group = &bar.AddComponent<CanvasGroup>();
  look.slider = &bar.AddComponent<Slider>();
  look.width = 5;
  look.back = &looks::Part(bar, name + "Back", PrimitiveType::Box, Vec3(0),
                           {look.width + 0.3f, 1.1f, 0.08f}, looks::Tread());
  look.fill = &looks::Part(bar, name + "Fill", PrimitiveType::Box, {0, 0, -0.06f},
                           {look.width, 0.8f, 0.08f}, fillLook);
  return look;
}

void BattleStartZone(GameObject& root, const LayoutBox& box) {
  GameObject& zone = Child(root, "StartBattleArea", LevelCatalog::ToVec3(box.center));
  BoxCollider& volume = zone.AddComponent<BoxCollider>();
  volume.SetSize(LevelCatalog::ToVec3(box.size));
  volume.SetTrigger(true);
  StartBattleArea& area = zone.AddComponent<StartBattleArea>();
  GameObject& wait = Child(zone, "WaitState");
  // The whole zone, red and white, so that a player sees where standing starts the fill.
  looks::Outline(wait, {box.size[0], box.size[2]}, {0.4f, 1, 1, looks::Enemy(), looks::Accent()});
  area.waitState = &wait;
  GameObject& attack = Child(zone, "AttackState");
  attack.SetActive(false);
  area.attackState = &attack;
  WorldBar& bar = Gauge(zone, "Bar", looks::Accent());
  area.slider = bar.slider;
  area.sliderGroup = bar.group;
}

// The upgrade area on the level's "UpgradeArea" box, its gauge above it.
void UpgradeZone(GameObject& root, const LayoutBox& box) {
  GameObject& zone = BoxChild(root, "UpgradeArea", box);
  BoxCollider& volume = zone.AddComponent<BoxCollider>();
  volume.SetSize(Vec3(1));  // the box's scale makes it the zone's size
  volume.SetTrigger(true);
  UpgradeArea& area = zone.AddComponent<UpgradeArea>();
  // Higher than the battle bar: the tank waits right under it.
  GameObject& holder =
      Child(root, "UpgradeGaugeHolder", LevelCatalog::ToVec3(box.center) + Vec3(0, 2, 0));
  WorldBar& bar = Gauge(holder, "UpgradeGauge", looks::Zone());
  area.slider = bar.slider;
  area.sliderGroup = bar.group;
}

// Walls just outside the ground's rectangle, on the obstacle layer: the level's edge stops the
// tank like any obstacle. They have no look.
void EdgeWalls(GameObject& root, const LayoutBox& ground) {
  constexpr float THICKNESS = 2, HEIGHT = 6;
  const Vec3 centre = LevelCatalog::ToVec3(ground.center);
  const Vec3 size = LevelCatalog::ToVec3(ground.size);
  const float top = centre.y + size.y * 0.5f;
  const Vec3 half = size * 0.5f + THICKNESS * 0.5f;
  const struct {
    const char* name;
    Vec3 offset, size;
  } walls[] = {{"EdgeNorth", {0, 0, half.z}, {size.x + 2 * THICKNESS, HEIGHT, THICKNESS}},
               {"EdgeSouth", {0, 0, -half.z}, {size.x + 2 * THICKNESS, HEIGHT, THICKNESS}},
               {"EdgeEast", {half.x, 0, 0}, {THICKNESS, HEIGHT, size.z}},
               {"EdgeWest", {-half.x, 0, 0}, {THICKNESS, HEIGHT, size.z}}};
  GameObject& edges = Child(root, "Edges");
  for (const auto& w : walls) {
    GameObject& wall = Child(edges, w.name, Vec3(centre.x, top, centre.z) + w.offset);
    wall.SetLayer(game_layers::OBSTACLE);
    wall.AddComponent<BoxCollider>().SetSize(w.size);
  }
}

// A group with its members built from their unit templates.
void PlaceEnemyGroup(GameObject& parent, const LayoutEnemyGroup& layout) {
  GameObject& group = Child(parent, layout.name, LevelCatalog::ToVec3(layout.position));
  for (const LayoutEnemy& member : layout.members)
    if (GameObject* unit =
            parent.world().Instantiate(member.unit, &group.transform(), Vec3(0), kIdentity)) {
      unit->transform().SetLocalPosition(LevelCatalog::ToVec3(member.position));
      unit->transform().SetLocalEulerAngles({0, 180, 0});  // facing the base
    }
  // Added after its members: the group collects them when it wakes. A tutor group hides only
  // while the tutorial that will show it is still to be played.
  if (layout.isTutor)
    group.AddComponent<TutorEnemyGroup>().isTutor = !TutorialManager::IsFinished();
  else
    group.AddComponent<EnemyGroup>();
}
}  // namespace

void BuildLevel(GameObject& root, const LevelLayout& layout) {
  root.AddComponent<Level>().levelData = layout.levelData;
  if (layout.timeLimit > 0) root.AddComponent<Timer>().time = layout.timeLimit;
  BoxChild(root, "Ground", layout.ground).AddComponent<BoxCollider>();
  EdgeWalls(root, layout.ground);
  BoxChild(root, "Base", layout.baseArea);
  BattleStartZone(root, layout.battleStartZone);
  UpgradeZone(root, layout.upgradeArea);
  looks::Ring(Child(root, "UpgradeAreaLook", LevelCatalog::ToVec3(layout.upgradeArea.center)),
              RingRadius(layout.upgradeArea), looks::Zone(), looks::Zone());
  BuildHealArea(root, layout.healArea);
  Child(root, "PlayerStart", LevelCatalog::ToVec3(layout.playerStart));
  GameObject& nav = Child(root, "Navigation");
  nav.AddComponent<LevelNavigation>().geometry = LevelNavigation::GeometryOf(layout);
  for (size_t i = 0; i < layout.walkable.size(); ++i)
    BoxChild(nav, "Floor " + std::to_string(i + 1), layout.walkable[i]);
  for (size_t i = 0; i < layout.obstacles.size(); ++i) {
    GameObject& block = BoxChild(nav, "Obstacle " + std::to_string(i + 1), layout.obstacles[i]);
    block.SetLayer(game_layers::OBSTACLE);  // the tank's forward probe stops at these
    block.AddComponent<BoxCollider>();
  }
  BuildBaseContent(root, layout);
  GameObject& groups = Child(root, "EnemyGroups");
  for (const LayoutEnemyGroup& group : layout.enemyGroups) PlaceEnemyGroup(groups, group);
}

void RegisterLevelTemplates(World& world) {
  const std::vector<LevelLayout>& levels = world.Get<LevelCatalog>().levels();
  for (size_t i = 0; i < levels.size(); ++i) {
    auto layout = std::make_shared<const LevelLayout>(levels[i]);
    world.templates().Register(LevelCatalog::TemplateName(i),
                               [layout](GameObject& root) { BuildLevel(root, *layout); });
  }
}

}  // namespace sf
