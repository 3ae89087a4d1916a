#include "game/ui/pop_up_manager.h"

#include "engine/inject/member_table.h"
#include "game/ads/interstitial_handler.h"
#include "game/audio/game_audio_handler.h"
#include "game/tutorial/tutorial_manager.h"

namespace sf {

void PopUpManager::Members(MemberTable& t) {
  t.Inject("tutorialManager", &PopUpManager::tutorialManager);
  t.Inject("audioHandler", &PopUpManager::audioHandler);
  t.Inject("interstitialHandler", &PopUpManager::interstitialHandler);
}

void PopUpManager::Start() {
  if (interstitialHandler)
    interstitialHandler->OnCanCountCooldown.Subscribe(*this, [this] { CanCountCooldown(); });
}

}  // namespace sf
