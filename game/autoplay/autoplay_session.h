#pragma once
#include <functional>
#include <string>

#include "game/autoplay/auto_player.h"
#include "game/autoplay/run_tally.h"
#include "game/level/level_run_log.h"

namespace sf {

class World;

// An autoplay of a number of level runs: the player before every frame, the bookkeeping
// after it, and one line per level run as it ends.
class AutoplaySession {
 public:
  using Print = std::function<void(const std::string& line)>;
  // levels <= 0: play on until stopped.
  AutoplaySession(World& world, int levels, double maxRunSeconds, Print print);

  void BeforeFrame() { player_.Step(); }
  void AfterFrame(double wallSeconds);
  // Every level run asked for has ended, or the current one has outlasted its time.
  bool Done() const;
  // Ends the session: the run still going is printed as it stands.
  void Finish(double wallSeconds);

  const LevelRunLog& runs() const { return runs_; }
  const std::vector<RunFigures>& figures() const { return figures_; }  // per ended run
  const AutoPlayer& player() const { return player_; }

  // "level 2: win, 181.20 game s, 1.100 wall s, 120 coins earned, 110 spent, 9 units
  // produced, 4 lost, 12 enemies killed, 88.4 MiB resident, 5.12 MiB heap in use"
  static std::string Line(const LevelRun& run, const RunFigures& figures, double residentMiB,
                          double heapMiB);
  // This process's resident memory; 0 where it cannot be read.
  static double ResidentMiB();
  // What the allocator has handed out and not yet been given back: beside the resident
  // memory it tells growth from fragmentation. 0 where it cannot be read.
  static double HeapInUseMiB();

 private:
  void PrintRun(const LevelRun& run);

  World& world_;
  AutoPlayer player_;
  RunTally tally_;
  LevelRunLog runs_;
  std::vector<RunFigures> figures_;
  int levels_;
  double maxRunSeconds_;
  Print print_;
};

}  // namespace sf
