#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace sf {

class World;

// One level run as the headless runner reports it.
struct LevelRun {
  int level = 0;
  std::string result = "unfinished";  // "win", "lose" or "unfinished"
  double startTime = 0;               // game seconds
  double endTime = 0;
  double startWall = 0;  // real seconds since the process started
  double endWall = 0;
  bool ended = false;
};

// Follows level runs: each load of the game scene starts one; a win or a final loss ends it.
class LevelRunLog {
 public:
  explicit LevelRunLog(World& world);
  ~LevelRunLog();
  LevelRunLog(const LevelRunLog&) = delete;
  LevelRunLog& operator=(const LevelRunLog&) = delete;
  // Call after every frame.
  void Update(double wallSeconds);
  // Closes the current run as it stands (at the end of the process).
  void Finish(double wallSeconds);
  const std::vector<LevelRun>& runs() const { return runs_; }
  bool currentEnded() const { return !runs_.empty() && runs_.back().ended; }
  static std::string Line(const LevelRun& run);

 private:
  World& world_;
  std::vector<LevelRun> runs_;
  uint64_t loads_ = 0;    // game scene loads seen
  uint64_t tracked_ = 0;  // the load the current run belongs to
  uint64_t subscription_ = 0;
};

}  // namespace sf
