/*
 * Keeps one stored integer as the finished flag: a missing key reads as 0, unfinished, and
 * finishing writes 1 only while the value is not positive.
 */
#include "game/tutorial/tutorial_manager.h"

#include "engine/inject/member_table.h"
#include "game/level/levels_manager.h"
#include "game/save/stored_prefs.h"

namespace sf {

void TutorialManager::Members(MemberTable& t) {
  t.Inject("LevelsManager", &TutorialManager::levelsManager);
}

bool TutorialManager::IsFinished() { return StoredPrefs::GetInt(TUTORIAL_KEY, 0) > 0; }

void TutorialManager::TryFinishTutorial() {
  if (!IsFinished()) StoredPrefs::SetInt(TUTORIAL_KEY, 1);
}

}  // namespace sf
