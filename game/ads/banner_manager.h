#pragma once
#include "engine/routine/task.h"
#include "engine/scene/world.h"

namespace sf {

// Requests the banner once per process, 3 s after start or as soon as the network is back.
class BannerManager : public Singleton<BannerManager> {
 public:
  static constexpr const char* AD_TYPE = "banner";
  static constexpr const char* RESULT = "watched_optional";
  static constexpr const char* BANNER_PLACEMENT = "banner_in_game";

  void Awake() override;
  void Start() override;

 private:
  Routine ShowBannerWhenPossible();
};

}  // namespace sf
