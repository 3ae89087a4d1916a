#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/routine/task.h"
#include "engine/scene/component.h"
#include "game/core/world_state.h"

namespace sf {

class Container;
class Level;
class Transform;

// A level template and the place its object is created at.
struct LevelTemplate {
  std::string templateName;
  Vec3 position{0};
};

// The ordered levels, the player's progress through them (stored integers, read and written
// on every access), the current level's object, and the reload that ends a level run.
class LevelsManager : public Component {
 public:
  static constexpr const char* CURRENT_LEVEL_KEY = "CurrentLevel";
  static constexpr const char* COMPLETED_LEVELS_KEY = "CompletedLevels";
  static constexpr const char* LOOP_NUMBER_KEY = "LoopNumber";
  static constexpr int32_t LOOP_LEVEL = 3;

  Transform* _levelsParent = nullptr;
  std::vector<LevelTemplate> _levels;  // entry i is level number i + 1
  float _restartDelay = 0;             // game seconds before the reload
  bool _fading = false;
  Container* _diContainer = nullptr;
  bool forcedLevel = false;

  static LevelsManager* Instance() { return instance().Get(); }

  int32_t CurrentLevelNumber() const;
  void SetCurrentLevelNumber(int32_t value);
  int32_t CompletedLevels() const;
  void SetCompletedLevels(int32_t value);
  int32_t LoopNumber() const;
  void SetLoopNumber(int32_t value);

  // The created level, created first when there is none yet.
  Level* CurrentLevel();

  void LoadNextLevel();
  void LoadNextLevel(float delay);
  void RestartLevel(bool showAd);
  void RestartLevel(float delay, bool showAd);
  void LoadLevelIndex(int32_t index);
  void CompleteLevelForced();
  void LoadLevel() { LoadCurrentLevel(); }

  void Awake() override;
  void Members(MemberTable& t) override;

 private:
  void LoadCurrentLevel();
  void LoadLevel(int32_t levelNumber);
  void CompleteLevel();
  void CompleteLevel(int32_t index);
  void AdvanceLevel();
  int32_t LevelCount() const { return static_cast<int32_t>(_levels.size()); }
  Routine RestartRoutine();
  Task<void> RestartAfter(int milliseconds, bool showAd);

  WeakRef<Level> _currentLevel;
  static WeakRef<LevelsManager>& instance() {
    return WorldState<WeakRef<LevelsManager>, LevelsManager>();
  }
};

}  // namespace sf
