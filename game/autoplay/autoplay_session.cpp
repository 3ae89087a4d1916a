/*
 * Does the bookkeeping around each frame of an autoplay and turns level runs into report lines.
 * After a frame the tally and the run log are brought up to date, and a run that has just ended
 * has its figures copied and printed; Done then tells the caller whether to stop. The size of
 * figures_ doubles as the count of runs already printed, so no run is printed twice, and Finish
 * prints the one still open.
 */
#include "game/autoplay/autoplay_session.h"

#include <fmt/format.h>
#include <malloc.h>
#include <unistd.h>

#include <fstream>

#include "engine/scene/world.h"

namespace sf {

AutoplaySession::AutoplaySession(World& world, int levels, double maxRunSeconds, Print print)
    : world_(world),
      player_(world),
      tally_(world),
      runs_(world),
      levels_(levels),
      maxRunSeconds_(maxRunSeconds),
      print_(std::move(print)) {}

void AutoplaySession::AfterFrame(double wallSeconds) {
  tally_.Update();
  runs_.Update(wallSeconds);
  if (runs_.currentEnded() && figures_.size() < runs_.runs().size()) PrintRun(runs_.runs().back());
}

void AutoplaySession::PrintRun(const LevelRun& run) {
  figures_.push_back(tally_.figures());
  if (print_) print_(Line(run, figures_.back(), ResidentMiB(), HeapInUseMiB()));
}

bool AutoplaySession::Done() const {
  if (levels_ > 0 && static_cast<int>(figures_.size()) >= levels_) return true;
  const auto& runs = runs_.runs();
  // Measured on the game clock, not in wall seconds, and only while the latest run is still going.
  return !runs.empty() && !runs.back().ended &&
         world_.clock().time() - runs.back().startTime >= maxRunSeconds_;
}

void AutoplaySession::Finish(double wallSeconds) {
  runs_.Finish(wallSeconds);
  if (!runs_.runs().empty() && figures_.size() < runs_.runs().size()) PrintRun(runs_.runs().back());
}

std::string AutoplaySession::Line(const LevelRun& run, const RunFigures& f, double residentMiB,
                                  double heapMiB) {
  return fmt::format(
      "{}, {} coins earned, {} spent, {} units produced, {} lost, {} enemies killed, {:.1f} MiB "
      "resident, {:.2f} MiB heap in use",
      LevelRunLog::Line(run), f.coinsEarned, f.coinsSpent, f.unitsProduced, f.unitsLost,
      f.enemiesKilled, residentMiB, heapMiB);
}

double AutoplaySession::ResidentMiB() {
  std::ifstream statm("/proc/self/statm");
  // The first field is the whole program size in pages, the second the resident part: 25600 pages
  // of 4096 bytes make 100 MiB.
  long pages = 0, resident = 0;
  if (!(statm >> pages >> resident)) return 0;
  return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) / (1 << 20);
}

double AutoplaySession::HeapInUseMiB() {
#ifdef __GLIBC__
  const struct mallinfo2 heap = mallinfo2();
  // Blocks mapped on their own are counted only in hblkhd, so both are summed.
  return static_cast<double>(heap.uordblks + heap.hblkhd) / (1 << 20);
#else
  return 0;
#endif
}

}  // namespace sf
