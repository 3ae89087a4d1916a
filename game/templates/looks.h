#pragma once
#include <string>

#include "engine/graphics/material.h"
#include "engine/graphics/primitives.h"
#include "engine/scene/game_object.h"
#include "game/content/ground_looks.h"

namespace sf {

// The toy-army palette and a builder of primitive parts.
namespace looks {

MaterialRef Friend();    // blue
MaterialRef Accent();    // white
MaterialRef Tread();     // dark grey
MaterialRef Gold();      // coins, with a little glow
MaterialRef Concrete();  // base floor and build spots
MaterialRef Sand();      // sandbags, and the ground of a sand level
MaterialRef Burnt();     // the dead look
MaterialRef Enemy();     // red: the other side, and where a battle starts
MaterialRef Zone();      // green: upgrade and heal areas

// A level's ground, the ground beyond its edge and its obstacles in one of the ground looks;
// levels of one look share them.
struct GroundMaterials {
  MaterialRef ground, beyond, obstacle;
};
const GroundMaterials& Ground(const GroundLook& look);

// A child drawn with a shared unit primitive scaled to `scale`.
GameObject& Part(GameObject& parent, const std::string& name, PrimitiveType type,
                 Vec3 localPosition, Vec3 scale, MaterialRef material,
                 Quat localRotation = kIdentity);
// A flat ring of boxes on the floor around the parent, the segments alternating between two
// materials; sizes in the parent's units.
struct RingStyle {
  int segments = 24;
  float width = 0.4f;
  float height = 0.05f;
  float lift = 0.04f;  // above the floor
};
void Ring(GameObject& parent, float radius, MaterialRef first, MaterialRef second,
          const RingStyle& style = {});
// The border of a floor rectangle of `size` (x, z) around the parent, `width` wide, in
// segments about `segment` long that alternate between two materials; each segment draws
// `share` of its stretch and leaves the rest as a gap.
struct OutlineStyle {
  float width;
  float segment;
  float share;
  MaterialRef first, second;
};
void Outline(GameObject& parent, Vec2 size, const OutlineStyle& style);

}  // namespace looks
}  // namespace sf
