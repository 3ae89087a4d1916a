/*
 * Keeps a list of level runs by counting scene loads and polling the game state. The scene
 * callback only raises a counter; Update notices the difference, opens an entry, and closes it
 * once the handler says the run has ended. Times are taken at the update that notices a change,
 * not at the change itself.
 */
#include "game/level/level_run_log.h"

#include <fmt/format.h>

#include "engine/scene/world.h"
#include "game/level/game_state_handler.h"
#include "game/level/levels_manager.h"

namespace sf {

LevelRunLog::LevelRunLog(World& world) : world_(world) {
  loads_ = world.activeScene().name() == "Game";  // a log begun mid-run follows that run too
  subscription_ =
      world.onSceneLoaded.Subscribe([this](Scene& scene) { loads_ += scene.name() == "Game"; });
}

LevelRunLog::~LevelRunLog() { world_.onSceneLoaded.Unsubscribe(subscription_); }

void LevelRunLog::Update(double wallSeconds) {
  if (world_.activeScene().name() != "Game") return;
  const double now = world_.clock().time();
  // Comparing counts catches a reload of the same scene, which its name alone would not show.
  // Several loads between two updates give one entry.
  if (tracked_ != loads_) {
    // A run left by a reload keeps the result "unfinished" but still gets its end times.
    if (!runs_.empty() && !runs_.back().ended) {
      runs_.back().endTime = now;
      runs_.back().endWall = wallSeconds;
    }
    tracked_ = loads_;
    LevelsManager* levels = LevelsManager::Instance();
    runs_.push_back({levels ? levels->CurrentLevelNumber() : 0, "unfinished", now, now, wallSeconds,
                     wallSeconds, false});
  }
  LevelRun& run = runs_.back();
  GameStateHandler* handler = GameStateHandler::Instance();
  if (run.ended || !handler || !handler->RunEnded()) return;
  run.ended = true;
  // RunEnded is true here, so any state but Win means a final loss.
  run.result = handler->GetGameState() == GameState::Win ? "win" : "lose";
  run.endTime = now;
  run.endWall = wallSeconds;
}

void LevelRunLog::Finish(double wallSeconds) {
  if (runs_.empty() || runs_.back().ended) return;
  runs_.back().endTime = world_.clock().time();
  runs_.back().endWall = wallSeconds;
}

std::string LevelRunLog::Line(const LevelRun& run) {
  return fmt::format("level {}: {}, {:.2f} game s, {:.3f} wall s", run.level, run.result,
                     run.endTime - run.startTime, run.endWall - run.startWall);
}

}  // namespace sf
