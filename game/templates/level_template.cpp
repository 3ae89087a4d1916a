#include "game/templates/level_template.h"

#include "engine/scene/world.h"
#include "game/app/level.h"
#include "game/content/level_catalog.h"
#include "game/templates/base_content.h"

namespace sf {
namespace {
GameObject& Child(GameObject& parent, const std::string& name, Vec3 localPosition = Vec3(0)) {
  GameObject& go = parent.world().CreateObject(name, &parent.transform());
  go.transform().SetLocalPosition(localPosition);
  return go;
}

GameObject& BoxChild(GameObject& parent, const std::string& name, const LayoutBox& box) {
  GameObject& go = Child(parent, name, LevelCatalog::ToVec3(box.center));
  go.transform().SetLocalScale(LevelCatalog::ToVec3(box.size));
  return go;
}

void Places(GameObject& parent, const std::string& name, const std::vector<LayoutPlace>& places) {
  GameObject& group = Child(parent, name);
  for (const auto& p : places) Child(group, p.name, LevelCatalog::ToVec3(p.position));
}
}  // namespace

void BuildLevel(GameObject& root, const LevelLayout& layout) {
  root.AddComponent<Level>().levelData = layout.levelData;
  BoxChild(root, "Ground", layout.ground);
  BoxChild(root, "Base", layout.baseArea);
  BoxChild(root, "StartBattleArea", layout.battleStartZone);
  BoxChild(root, "UpgradeArea", layout.upgradeArea);
  Child(root, "PlayerStart", LevelCatalog::ToVec3(layout.playerStart));
  GameObject& nav = Child(root, "Navigation");
  for (size_t i = 0; i < layout.walkable.size(); ++i) BoxChild(nav, "Floor " + std::to_string(i + 1), layout.walkable[i]);
  for (size_t i = 0; i < layout.obstacles.size(); ++i)
    BoxChild(nav, "Obstacle " + std::to_string(i + 1), layout.obstacles[i]);
  BuildBaseContent(root, layout);
  Places(root, "EnemyGroups", layout.enemyGroups);
}

}  // namespace sf
