/*
 * Supplies the shared colours of the game's objects and the builders that put primitive shapes
 * together. Each palette function creates its material on first use and then returns the same
 * handle, so changing a returned material changes it wherever it is used. Ground does the same for
 * each named look, through a map. Ring and Outline work out where their segments go and leave the
 * making of objects to Part.
 */
#include "game/templates/looks.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <string>

#include "engine/graphics/graphics.h"
#include "engine/graphics/mesh_renderer.h"
#include "engine/scene/world.h"

namespace sf::looks {
namespace {
// Makes a new material on each call; the sharing comes from the static that each caller keeps it
// in.
MaterialRef Shared(const char* name, const char* hex, Vec3 emission = Vec3(0)) {
  return MakeMaterial(name, ColorFromHex(hex), emission);
}
}  // namespace

MaterialRef Friend() {
  static const MaterialRef m = Shared("Friend", "#2F7FE0");
  return m;
}
MaterialRef Accent() {
  static const MaterialRef m = Shared("Accent", "#F4F6FA");
  return m;
}
MaterialRef Tread() {
  static const MaterialRef m = Shared("Tread", "#3A3F46");
  return m;
}
MaterialRef Gold() {
  static const MaterialRef m = Shared("Gold", "#F2C230", Vec3(0.25f, 0.18f, 0.02f));
  return m;
}
MaterialRef Concrete() {
  static const MaterialRef m = Shared("Concrete", "#B9BDC2");
  return m;
}
MaterialRef Sand() {
  // The grain is set inside the initialiser, so it happens once and before the material is first
  // handed out.
  static const MaterialRef m = [] {
    MaterialRef sand = Shared("Sand", "#D8C391");
    sand->grain = 0.5f;
    return sand;
  }();
  return m;
}
MaterialRef Burnt() {
  static const MaterialRef m = Shared("Burnt", "#2B2624");
  return m;
}

MaterialRef Enemy() {
  static const MaterialRef m = Shared("Enemy", "#D9453B");
  return m;
}
MaterialRef Zone() {
  static const MaterialRef m = Shared("Zone", "#45C46B");
  return m;
}

// The name alone is the key: a second look with the same name would get the first one's colours.
// The returned reference stays valid as more looks are added, because a std::map does not move its
// entries.
const GroundMaterials& Ground(const GroundLook& look) {
  static std::map<std::string, GroundMaterials, std::less<>> made;
  auto it = made.find(look.name);
  if (it != made.end()) return it->second;
  const std::string name = look.name;
  const auto grained = [](MaterialRef m) {
    m->grain = 0.5f;
    return m;
  };
  GroundMaterials materials{grained(Shared(("Ground " + name).c_str(), look.ground)),
                            grained(Shared(("Beyond " + name).c_str(), look.beyond)),
                            Shared(("Obstacle " + name).c_str(), look.obstacle)};
  return made.emplace(name, std::move(materials)).first->second;
}

GameObject& Part(GameObject& parent, const std::string& name, PrimitiveType type,
                 Vec3 localPosition, Vec3 scale, MaterialRef material, Quat localRotation) {
  // Position, rotation and scale are all local, so a scaled parent stretches its parts as well.
  // The world must already hold a Graphics, which supplies the mesh.
  World& world = parent.world();
  GameObject& go = world.CreateObject(name, &parent.transform());
  go.transform().SetLocalPosition(localPosition);
  go.transform().SetLocalRotation(localRotation);
  go.transform().SetLocalScale(scale);
  go.AddComponent<MeshRenderer>(world.Get<Graphics>().Primitive(type), std::move(material));
  return go;
}

void Ring(GameObject& parent, float radius, MaterialRef first, MaterialRef second,
          const RingStyle& style) {
  const float segments = static_cast<float>(style.segments);
  // With radius 4 and 24 segments the circle of 25.13 gives 1.047 for each segment, drawn 1.089
  // long.
  const float length =
      2 * 3.14159265f * radius / segments * 1.04f;  // a little overlap closes the joints
  // Segment 0 lies on +z and, of 24, segment 6 on +x, each turned so that its length follows the
  // circle. The radius runs through the middle of the band, so half the width lies outside it. An
  // odd count would put two segments of the first material side by side where the ring closes.
  for (int i = 0; i < style.segments; ++i) {
    const float degrees = 360.f * static_cast<float>(i) / segments;
    const float radians = glm::radians(degrees);
    const Vec3 at(std::sin(radians) * radius, style.lift, std::cos(radians) * radius);
    Part(parent, "RingSegment", PrimitiveType::Box, at, {length, style.height, style.width},
         i % 2 ? second : first, Euler(0, degrees, 0));
  }
}

void Outline(GameObject& parent, Vec2 size, const OutlineStyle& style) {
  constexpr float HEIGHT = 0.05f, THICKNESS = 0.04f;
  // The middle line of the border, moved in by half its width so that the outer edge meets `size`:
  // 10 across and 0.4 wide gives 4.8.
  const Vec2 half = size * 0.5f - style.width * 0.5f;
  int index = 0;
  for (int side = 0; side < 4; ++side) {
    const bool alongX = side < 2;
    const float length = alongX ? size.x : size.y;
    // Rounds to a whole number of segments and stretches them to fit: a side of 10.4 with segments
    // of 1 gets 10 steps of 1.04. A side shorter than half a segment still gets one. The segment
    // length must not be zero.
    const int count = std::max(1, static_cast<int>(std::lround(length / style.segment)));
    const float step = length / static_cast<float>(count);
    // The index runs on from side to side, so the colours do not start afresh at each corner.
    for (int i = 0; i < count; ++i, ++index) {
      const float along = -length * 0.5f + step * (static_cast<float>(i) + 0.5f);
      // Sides 0 and 1 run along x at -z and +z, sides 2 and 3 along z at -x and +x.
      const float across = (side % 2 == 0 ? -1.f : 1.f) * (alongX ? half.y : half.x);
      const Vec3 at = alongX ? Vec3(along, HEIGHT, across) : Vec3(across, HEIGHT, along);
      const float drawn = step * style.share;
      const Vec3 scale =
          alongX ? Vec3(drawn, THICKNESS, style.width) : Vec3(style.width, THICKNESS, drawn);
      Part(parent, "OutlineSegment", PrimitiveType::Box, at, scale,
           index % 2 ? style.second : style.first);
    }
  }
}

}  // namespace sf::looks
