#pragma once

namespace sf {

class GameObject;
struct LayoutBox;

// The base's heal zone "HealArea" in `box` under the level's root: its trigger volume, its
// sound and its look "HealAreaLook", a green and white ring around a cross.
GameObject& BuildHealArea(GameObject& levelRoot, const LayoutBox& box);

}  // namespace sf
