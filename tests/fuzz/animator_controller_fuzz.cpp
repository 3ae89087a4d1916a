// An animator controller file.
#include "engine/anim/animator_controller_loader.h"
#include "tests/fuzz/fuzz_target.h"

SF_FUZZ_TARGET(animator_controller) {
  // The result is dropped because rejected input is fine; only a crash counts.
  std::string error;
  (void)sf::ParseAnimatorController(sf::fuzz::Text(data, size), "fuzz.json", &error);
  return 0;
}
