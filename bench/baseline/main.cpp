// Runs the plain battle at 1,000 and 10,000 units and prints the median of several runs.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "bench/baseline/baseline_battle.h"

int main(int argc, char** argv) {
  int repetitions = 5;
  if (argc > 1) {
    char* end = nullptr;
    const long n = std::strtol(argv[1], &end, 10);
    // Trailing text as in "5x" leaves *end set, an empty argument reads as 0, and a number too
    // large for long comes back as its largest or smallest value; all of them are refused here.
    if (*end || n < 1 || n > 1000) {
      std::fprintf(stderr, "usage: baseline_battle [repetitions 1..1000]\n");
      return 2;
    }
    repetitions = static_cast<int>(n);
  }
  for (int units : {1000, 10000}) {
    std::vector<double> ms;
    // Nothing in the battle is random, so the survivors of the last run stand for every run.
    sf::baseline::BattleResult last;
    for (int r = 0; r < repetitions; ++r) {
      last = sf::baseline::RunBattle(units);
      ms.push_back(last.msPerFrame);
    }
    // Sorted so that the middle entry is the median: index 2 of 5. An even number of runs gives
    // the upper of the two middle ones.
    std::sort(ms.begin(), ms.end());
    std::printf("baseline_battle/%d: %.3f ms/frame (median of %d, %.3f..%.3f), survivors %d + %d\n",
                units, ms[ms.size() / 2], repetitions, ms.front(), ms.back(), last.survivors[0],
                last.survivors[1]);
  }
  return 0;
}
