#pragma once
#include "engine/scene/world.h"

namespace sf {

class Text;

// The game screen's count of living attacking units.
class SupportDispay : public Singleton<SupportDispay> {
 public:
  WeakRef<Text> aliveCount;

  void SetText(int value);
};

}  // namespace sf
