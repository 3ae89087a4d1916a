#pragma once
#include "engine/scene/game_object.h"
#include "engine/storage/storage.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/ui_system.h"
#include "game/core/pause_manager.h"
#include "game/tutorial/tutorial_manager.h"
#include "game/ui/pop_up_manager.h"
#include "game/ui/support_button.h"
#include "tests/game/combat/army_stand_ins.h"
#include "tests/game/game_harness.h"

namespace sf::testing {

// A run on level 1 that stays on the base (a far guard keeps it from being won), with the
// offer scheduler and the support button at hand.
struct OfferHarness {
  GameHarness h;
  PopUpManager* scheduler = nullptr;
  SupportButton* button = nullptr;

  // tutorialDone: the player finished the tutorial before this run; level 0 is the tutorial.
  void Boot(bool tutorialDone = true, int level = 1) {
    h.options().level = level;
    h.Boot();
    if (tutorialDone) h.world().Get<Storage>().prefs().SetInt(TutorialManager::TUTORIAL_KEY, 1);
    ASSERT_TRUE(h.StepUntil([this] { return h.InGame(); }, 30));
    h.Frames(2);
    GuardGroup(h.world());
    scheduler = h.world().FindObjectOfType<PopUpManager>();
    button = h.world().FindObjectOfType<SupportButton>();
    ASSERT_TRUE(scheduler && button);
  }
  DesktopAdService& ads() { return h.app().advertising(); }
  bool Paused() { return PauseManager::Instance()->IsPaused(); }
  bool Shown(const char* name) {
    GameObject* o = h.world().Get<UiSystem>().Find(name);
    return o && o->activeInHierarchy();
  }
  bool SupportOfferOpen() {
    GameObject* o = h.world().Get<UiSystem>().Find("SupportPopUpWindow");
    return o && o->GetComponent<CanvasGroup>()->alpha == 1;
  }
  size_t Checks() { return h.log().Count("CheckIfCanShowPopUp"); }
};

}  // namespace sf::testing
