#pragma once
#include <vector>

#include "engine/scene/world.h"

namespace sf {

class CameraTarget;

// The one-time camera tour over the base's buildings, on the first level that has one.
class BuildingViewer : public Component {
 public:
  static constexpr const char* SHOW_BUILDINGS_KEY = "ShowBuildings";

  void Start() override;

  std::vector<WeakRef<GameObject>> cameraTargets;
  float speed = 1;     // follow point travel speed between buildings
  float lookTime = 1;  // seconds on each building after the first

 private:
  void OnTargetReached();

  int currentTarget = 0;
  WeakRef<CameraTarget> cameraTarget;
  SubscriptionId reachedSubscription_ = 0;
};

}  // namespace sf
