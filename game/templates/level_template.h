#pragma once

namespace sf {

class GameObject;
class World;
struct LevelLayout;

// Fills a level's root object from its layout: ground, base, zones, navigation geometry and
// the places later content fills.
void BuildLevel(GameObject& root, const LevelLayout& layout);

// Registers every level of the world's LevelCatalog as the template LevelCatalog::TemplateName(i).
void RegisterLevelTemplates(World& world);

}  // namespace sf
