#pragma once
#include "engine/nav/nav_geometry.h"
#include "engine/scene/component.h"

namespace sf {

struct LevelLayout;

// The level's navigation mesh: built from its floors and obstacles when the level is
// created, or loaded from the bake in the data folder's "navmesh" folder.
class LevelNavigation : public Component {
 public:
  static constexpr const char* CACHE_FOLDER = "navmesh";

  NavGeometry geometry;
  NavMeshSettings settings;

  static NavGeometry GeometryOf(const LevelLayout& layout);
  bool loadedFromCache() const { return fromCache_; }

  void Awake() override;

 private:
  bool fromCache_ = false;
};

}  // namespace sf
