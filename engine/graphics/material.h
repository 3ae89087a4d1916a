#pragma once
#include <memory>
#include <string>

#include "engine/graphics/color.h"

namespace sf {

enum class BlendMode { Opaque, Alpha, Additive };

// How a surface looks. Shared between renderers: changing a field changes every renderer
// that holds it; give a renderer its own copy to tint it alone.
struct Material {
  std::string name;
  Color color{1, 1, 1, 1};
  Vec3 emission{0};     // added after lighting, in sRGB units
  std::string texture;  // name of an image under data/textures, empty for none
  BlendMode blend = BlendMode::Opaque;
  bool lit = true;  // false: drawn at its colour, as for effects and markers
  float grain = 0;  // 0..1: a world-space mottle that makes wide floors read as ground
};

using MaterialRef = std::shared_ptr<Material>;

inline MaterialRef MakeMaterial(std::string name, Color color, Vec3 emission = Vec3(0)) {
  auto m = std::make_shared<Material>();
  m->name = std::move(name);
  m->color = color;
  m->emission = emission;
  return m;
}

}  // namespace sf
