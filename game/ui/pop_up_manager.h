#pragma once
#include "engine/scene/component.h"

namespace sf {

class GameAudioHandler;
class InterstitialHandler;
class TutorialManager;

// The scheduler of the support and supply offers.
class PopUpManager : public Component {
 public:
  TutorialManager* tutorialManager = nullptr;
  GameAudioHandler* audioHandler = nullptr;
  InterstitialHandler* interstitialHandler = nullptr;

  // Re-arms the offer cooldown after the ads alert's reward.
  void CanCountCooldown() { canCountCooldown = true; }
  bool CountsCooldown() const { return canCountCooldown; }

  void Start() override;
  void Members(MemberTable& t) override;

 private:
  bool canCountCooldown = true;
};

}  // namespace sf
