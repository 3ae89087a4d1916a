#pragma once
#include <cstdint>

#include "engine/core/event.h"
#include "engine/routine/task.h"
#include "engine/scene/component.h"
#include "game/audio/sound_so.h"

namespace sf {

class GameAudioHandler;
class GameStateHandler;
class InterstitialHandler;
class SupportButton;
class TutorialManager;

enum class PopUpType : int32_t { SupportTanks = 0, SupplyBox = 1 };
const char* PopUpTypeName(PopUpType type);

// The scheduler of the support and supply offers: after each cooldown on game time it opens
// the next offer, support and supply in turn, while the run allows one.
class PopUpManager : public Component {
 public:
  WeakRef<SupportButton> supportButton;  // asked whether support can be called now
  SoundSO popUpSoundSO;
  TutorialManager* tutorialManager = nullptr;
  GameAudioHandler* audioHandler = nullptr;
  InterstitialHandler* interstitialHandler = nullptr;
  PopUpType currentPopUp = PopUpType::SupportTanks;  // the kind to offer next
  int cooldownTime = 45;                             // seconds
  bool ActiveOnStart = true;
  Event<> OnSupportPopUp;
  Event<> OnSupplyPopUp;

  // A fresh cooldown from now; called after every watched reward advert.
  void RestartCooldown();
  // Lets the cooldown run again (after a watched offer or the ads alert's reward).
  void CanCountCooldown() { canCountCooldown = true; }
  bool CountsCooldown() const { return canCountCooldown; }
  bool IsReachable();
  bool CheckIfHasAnyAD() const;
  bool CheckIfCanShowPopUp();

  void Start() override;
  void Members(MemberTable& t) override;

 private:
  Routine Cooldown();
  void TryShowPopUp();

  WeakRef<GameStateHandler> stateHandler;
  bool isTutorFinished = false;
  bool canCountCooldown = true;
  RecordId cooldown_ = 0;
};

}  // namespace sf
