// A --script file.
#include "game/app/input_script.h"
#include "tests/fuzz/fuzz_target.h"

SF_FUZZ_TARGET(input_script) {
  std::string error;
  // Rejected input passes. An accepted script must have steps in time order; equal times are
  // allowed, and fewer than two steps leave nothing to compare.
  if (const auto script = sf::InputScript::Parse(std::string(sf::fuzz::Text(data, size)), &error))
    for (size_t i = 1; i < script->steps().size(); ++i)
      if (script->steps()[i].at < script->steps()[i - 1].at)
        sf::fuzz::Broken("script steps out of time order");
  return 0;
}
