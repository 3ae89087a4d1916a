#pragma once
#include <string>

#include "game/app/installer.h"

namespace sf {

class EnemyHandler;
class GameAudioHandler;
class GameStateHandler;
class GameStatistic;
class InterstitialHandler;
class LevelsManager;
class PauseManager;
class PopUpManager;
class SupportManager;
class TutorialManager;

// The game scene's services; it also creates the player, before anything can ask for it.
class ServiceInstaller : public Installer {
 public:
  std::string playerController;  // the player's template
  InterstitialHandler* interstitialHandler = nullptr;
  TutorialManager* tutorialManager = nullptr;
  GameAudioHandler* audioHandler = nullptr;
  SupportManager* supportManager = nullptr;
  LevelsManager* levelsManager = nullptr;
  PauseManager* pauseManager = nullptr;
  PopUpManager* PopUpManager_ = nullptr;
  EnemyHandler* enemyHandler = nullptr;
  GameStateHandler* gameStateHandler = nullptr;
  GameStatistic* gameStatistic = nullptr;

  void InstallBindings(Container& container) override;
};

}  // namespace sf
