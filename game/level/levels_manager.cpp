/*
 * Keeps level progress in stored preferences and creates the current level's object from its
 * template on first demand. Finishing a level advances the stored numbers first and then reloads
 * the active scene after a delay, so the next manager to wake reads the new number and builds that
 * level. A restart reloads without advancing, which brings the same level back.
 */
#include "game/level/levels_manager.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/inject/container.h"
#include "engine/inject/member_table.h"
#include "engine/scene/world.h"
#include "game/core/level.h"
#include "game/save/stored_prefs.h"

namespace sf {

int32_t LevelsManager::CurrentLevelNumber() const {
  return StoredPrefs::GetInt(CURRENT_LEVEL_KEY, 1);
}
void LevelsManager::SetCurrentLevelNumber(int32_t value) {
  StoredPrefs::SetInt(CURRENT_LEVEL_KEY, value);
}
// Counts from 1 when nothing is stored, so after two plain completions it reads 3.
int32_t LevelsManager::CompletedLevels() const {
  return StoredPrefs::GetInt(COMPLETED_LEVELS_KEY, 1);
}
void LevelsManager::SetCompletedLevels(int32_t value) {
  StoredPrefs::SetInt(COMPLETED_LEVELS_KEY, value);
}
int32_t LevelsManager::LoopNumber() const { return StoredPrefs::GetInt(LOOP_NUMBER_KEY, 1); }
void LevelsManager::SetLoopNumber(int32_t value) { StoredPrefs::SetInt(LOOP_NUMBER_KEY, value); }

void LevelsManager::Members(MemberTable& t) {
  t.Inject("_diContainer", &LevelsManager::_diContainer);
  // The cast picks the overload without arguments. The name must match the string that the delayed
  // LoadNextLevel passes to Invoke.
  t.Handler("LoadNextLevel", static_cast<void (LevelsManager::*)()>(&LevelsManager::LoadNextLevel));
}

void LevelsManager::Awake() {
  // Set before the level is created, so code run by that creation can already reach this manager.
  instance() = this;
  if (!CurrentLevel()) LoadCurrentLevel();
}

Level* LevelsManager::CurrentLevel() {
  // The reference is weak: once the level object is gone, the next call builds another. After a
  // failed load the result is null and the next call tries again.
  if (!_currentLevel) LoadCurrentLevel();
  return _currentLevel.Get();
}

void LevelsManager::LoadCurrentLevel() {
  const int32_t count = LevelCount();
  if (count == 0) {
    Log::Error("LevelsManager has no levels");
    return;
  }
  const int32_t stored = CurrentLevelNumber();
  int32_t number = stored;
  if (number > count)
    number = count - 1;  // pulled back one short of the end, as the game always did
  // With 10 levels a stored 15 is 9 by now. With a single level it is 0, which the clamp lifts to
  // 1, as it does a stored zero or negative number. The clamp needs count to be at least 1, hence
  // the early return above.
  number = std::clamp(number, int32_t{1}, count);
  if (number != stored) {
    Log::Warning("Stored level {} is not in the list of {}; playing level {}", stored, count,
                 number);
    SetCurrentLevelNumber(number);
  }
  LoadLevel(number);
}

void LevelsManager::LoadLevel(int32_t levelNumber) {
  // There is no range check here: levelNumber must lie in 1..count, which LoadCurrentLevel
  // ensures.
  const LevelTemplate& entry = _levels[static_cast<size_t>(levelNumber - 1)];
  GameObject* go =
      _diContainer
          ? _diContainer->Instantiate(entry.templateName, _levelsParent, entry.position, kIdentity)
          : world().Instantiate(entry.templateName, _levelsParent, entry.position, kIdentity);
  Level* level = go ? go->GetComponent<Level>() : nullptr;
  if (go && !level) Log::Error("Level template \"{}\" has no Level component", entry.templateName);
  _currentLevel = level;
}

void LevelsManager::AdvanceLevel() {
  const int32_t count = LevelCount();
  const int32_t number = CurrentLevelNumber();
  // With 10 levels, 4 becomes 5, while 10 goes back to level 3 and raises the loop number. With
  // only two levels the min keeps the return at 2. A negative stored number counts as 0 and so
  // becomes 1.
  if (number < count) {
    SetCurrentLevelNumber(std::max(number, int32_t{0}) + 1);
  } else {
    SetCurrentLevelNumber(std::min(LOOP_LEVEL, count));
    SetLoopNumber(LoopNumber() + 1);
  }
}

void LevelsManager::CompleteLevel() {
  // A forced level leaves all progress as it is; the callers still reload the scene.
  if (forcedLevel) return;
  AdvanceLevel();
  SetCompletedLevels(CompletedLevels() + 1);
}

void LevelsManager::CompleteLevel(int32_t index) {
  if (forcedLevel) return;
  AdvanceLevel();
  SetCompletedLevels(CompletedLevels() + index - 1);
}

void LevelsManager::LoadNextLevel() {
  CompleteLevel();
  StartRoutine(RestartRoutine());
}

void LevelsManager::LoadNextLevel(float delay) { Invoke("LoadNextLevel", delay); }

void LevelsManager::RestartLevel(bool /*showAd*/) { StartRoutine(RestartRoutine()); }

void LevelsManager::RestartLevel(float delay, bool showAd) {
  StartTask(RestartAfter(static_cast<int>(delay * 1000.0f), showAd));
}

Task<void> LevelsManager::RestartAfter(int milliseconds, bool showAd) {
  co_await Delay(milliseconds);
  RestartLevel(showAd);
}

void LevelsManager::LoadLevelIndex(int32_t index) {
  CompleteLevel(index);
  StartRoutine(RestartRoutine());
}

void LevelsManager::CompleteLevelForced() {
  CompleteLevel();
  // Set after CompleteLevel, which would otherwise return at once. From here on LoadNextLevel
  // reloads without counting the level a second time.
  forcedLevel = true;
}

Routine LevelsManager::RestartRoutine() {
  co_await Seconds(_restartDelay);
  World& w = world();
  w.LoadScene(w.activeScene().buildIndex());
}

}  // namespace sf
