/*
 * Holds the start-up scene until advertising is ready or 10 s of wall time have passed, then moves
 * to the next scene. With a fixed second before and after the wait, this takes about 2 to 12 s.
 */
#include "game/app/game_starter.h"

#include "engine/core/log.h"
#include "engine/scene/world.h"
#include "engine/services/ad_service.h"

namespace sf {

void GameStarter::Awake() { StartTask(LoadLevel()); }

Task<void> GameStarter::LoadLevel() {
  co_await Delay(1000);
  StartRoutine(WaitForAdvertising());
}

Routine GameStarter::WaitForAdvertising() {
  const double start = world().clock().wallTime();
  // A null service counts as not ready, so it waits out the full limit.
  while (!(advertising && advertising->IsReady())) {
    if (world().clock().wallTime() - start >= READY_TIMEOUT_SECONDS) {
      Log::Warning("Advertising service not ready after {} s; going on without adverts",
                   READY_TIMEOUT_SECONDS);
      break;
    }
    co_await NextFrame();
  }
  LoadScene();
}

void GameStarter::LoadScene() {
  if (sceneRequested_) return;
  sceneRequested_ = true;
  StartTask(LoadNextScene());
}

Task<void> GameStarter::LoadNextScene() {
  co_await Delay(1000);
  world().LoadScene(world().activeScene().buildIndex() + 1);
}

}  // namespace sf
