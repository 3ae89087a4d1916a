#pragma once
#include "engine/core/object.h"
#include "engine/scene/component.h"

namespace sf {

class Image;

// A ring that sweeps round once a second on the wall clock while the game starts: it says
// that something is going on, however long the wait.
class LoadingMark : public Component {
 public:
  static constexpr double PERIOD_SECONDS = 1;

  WeakRef<Image> ring;
  void Update() override;
};

}  // namespace sf
