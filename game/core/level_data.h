#pragma once
#include <string>

namespace sf {

// The names analytics reports for one level.
struct LevelData {
  std::string mapName;
  std::string difficult;
  std::string levelType;

  template <class V>
  void Fields(V& v) {
    v("mapName", mapName);
    v("difficult", difficult);
    v("levelType", levelType);
  }
};

}  // namespace sf
