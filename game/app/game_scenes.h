#pragma once
#include <string>

#include "engine/scene/scene.h"

namespace sf {

class AdService;
class World;

// Template names of the game scene's sets.
inline constexpr const char* PLAYER_TEMPLATE = "Player";
inline constexpr const char* MANAGERS_TEMPLATE = "Managers";
inline constexpr const char* UI_TEMPLATE = "UI";
inline constexpr const char* TUTORIAL_MANAGERS_TEMPLATE = "TutorialManagers";
inline constexpr const char* TUTORIAL_UI_TEMPLATE = "TutorialUI";
inline constexpr float RESTART_DELAY_SECONDS = 1.0f;

// The build list: the start-up scene, then the game scene.
SceneDef StartupScene(AdService* advertising);
SceneDef GameScene();
// The process-wide objects and bindings (adverts, user, banner, revenue report); once.
void InstallProjectContext(World& world, AdService* advertising);
// Registers the player and the two sets of managers and interface.
void RegisterGameTemplates(World& world);

}  // namespace sf
