#include "game/templates/looks.h"

#include "engine/graphics/graphics.h"
#include "engine/graphics/mesh_renderer.h"
#include "engine/scene/world.h"

namespace sf::looks {
namespace {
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

GameObject& Part(GameObject& parent, const std::string& name, PrimitiveType type, Vec3 localPosition, Vec3 scale,
                 MaterialRef material, Quat localRotation) {
  World& world = parent.world();
  GameObject& go = world.CreateObject(name, &parent.transform());
  go.transform().SetLocalPosition(localPosition);
  go.transform().SetLocalRotation(localRotation);
  go.transform().SetLocalScale(scale);
  go.AddComponent<MeshRenderer>(world.Get<Graphics>().Primitive(type), std::move(material));
  return go;
}

}  // namespace sf::looks
