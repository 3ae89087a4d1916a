#pragma once

namespace sf {

class EnemyGroup;
class GameObject;
class World;
struct LevelLayout;
struct LayoutEnemyGroup;

// Fills a level's root object from its layout: ground, base, zones, navigation geometry and
// the places later content fills.
void BuildLevel(GameObject& root, const LevelLayout& layout);

// An enemy group under parent with its members built from their unit templates.
EnemyGroup& BuildEnemyGroup(GameObject& parent, const LayoutEnemyGroup& layout);

// Registers every level of the world's LevelCatalog as the template LevelCatalog::TemplateName(i).
void RegisterLevelTemplates(World& world);

}  // namespace sf
