/*
 * Prints the broken property to stderr and aborts, so the run ends as a crash.
 */
#include <cstdio>
#include <cstdlib>

#include "tests/fuzz/fuzz_target.h"

namespace sf::fuzz {

void Broken(const char* what) {
  std::fprintf(stderr, "fuzz property broken: %s\n", what);
  std::abort();
}

}  // namespace sf::fuzz
