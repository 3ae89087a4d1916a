#pragma once

namespace sf {

class GameObject;
struct LevelLayout;

// Fills a level's root object from its layout: ground, base, zones, navigation geometry and
// the places later content fills.
void BuildLevel(GameObject& root, const LevelLayout& layout);

}  // namespace sf
