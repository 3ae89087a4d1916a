#pragma once
#include "engine/routine/task.h"
#include "engine/scene/component.h"

namespace sf {

class AdService;

// Start-up: waits for the advertising service, then loads the next scene in build order.
// A service that is not ready after READY_TIMEOUT_SECONDS of waiting is given up on, and
// the game goes on without adverts.
class GameStarter : public Component {
 public:
  static constexpr double READY_TIMEOUT_SECONDS = 10;

  AdService* advertising = nullptr;

  // Asks for the next scene, 1000 ms from now; only the first call of a start counts.
  void LoadScene();

  void Awake() override;

 private:
  Task<void> LoadLevel();
  Routine WaitForAdvertising();
  Task<void> LoadNextScene();

  bool sceneRequested_ = false;
};

}  // namespace sf
