#pragma once
#include "engine/scene/component.h"
#include "game/core/level_data.h"

namespace sf {

// The root of a level's objects.
class Level : public Component {
 public:
  LevelData levelData;
  const LevelData& GetLevelData() const { return levelData; }
};

}  // namespace sf
