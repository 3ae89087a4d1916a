/*
 * Creates the player from its template and binds it, along with the scene's ready-made services,
 * into the container. The caller fills the fields first; a service left null is not bound. A
 * template that gives no PlayerController logs an error, and the services are still bound.
 */
#include "game/app/service_installer.h"

#include "engine/core/log.h"
#include "engine/inject/container.h"
#include "game/ads/game_statistic.h"
#include "game/ads/interstitial_handler.h"
#include "game/audio/game_audio_handler.h"
#include "game/combat/enemy_handler.h"
#include "game/core/pause_manager.h"
#include "game/level/game_state_handler.h"
#include "game/level/levels_manager.h"
#include "game/player/player_controller.h"
#include "game/support/support_manager.h"
#include "game/tutorial/tutorial_manager.h"
#include "game/ui/pop_up_manager.h"

namespace sf {
namespace {
// S is deduced from the pointer's type, so a service is bound under the type its field declares.
template <class S>
void BindIfSet(Container& container, S* instance) {
  if (instance) container.Bind<S>(*instance);
}
}  // namespace

void ServiceInstaller::InstallBindings(Container& container) {
  // The player is made at the origin, without a parent.
  GameObject* player = container.Instantiate(playerController, nullptr, Vec3(0), kIdentity);
  PlayerController* controller = player ? player->GetComponent<PlayerController>() : nullptr;
  if (controller) {
    // One object is bound under two types, so both lookups reach the same player.
    container.Bind<PlayerController>(*controller);
    container.Bind<BaseEntity>(*controller);  // what combat knows of the player
  } else
    Log::Error("Player template \"{}\" gave no PlayerController", playerController);
  BindIfSet(container, interstitialHandler);
  BindIfSet(container, tutorialManager);
  if (tutorialManager)
    container.Bind<ITutorialFinisher>(*tutorialManager);  // what the level flow knows of it
  BindIfSet(container, audioHandler);
  BindIfSet(container, supportManager);
  BindIfSet(container, levelsManager);
  BindIfSet(container, pauseManager);
  BindIfSet(container, PopUpManager_);
  BindIfSet(container, enemyHandler);
  BindIfSet(container, gameStateHandler);
  BindIfSet(container, gameStatistic);
}

}  // namespace sf
