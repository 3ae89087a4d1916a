#pragma once
#include <fmt/format.h>

#include <optional>
#include <string>

#include "game/app/input_script.h"
#include "tests/game/game_harness.h"

namespace sf::testing {

// One script of timed inputs (times counted from its start), played a stretch at a time
// so that a test can look at the game between stretches.
class ScriptedRun {
 public:
  ScriptedRun(GameHarness& h, const std::string& lines) : h_(h), start_(h.world().clock().time()) {
    std::string text, error;
    size_t from = 0;
    while (from < lines.size()) {
      size_t to = lines.find('\n', from);
      if (to == std::string::npos) to = lines.size();
      const std::string line = lines.substr(from, to - from);
      const size_t colon = line.find(':'), comma = line.find(',');
      if (colon != std::string::npos && comma != std::string::npos)
        text += fmt::format("{{\"at\": {}{}\n",
                            start_ + std::stod(line.substr(colon + 1, comma - colon - 1)),
                            line.substr(comma));
      from = to + 1;
    }
    script_ = InputScript::Parse(text, &error);
    EXPECT_TRUE(script_) << error;
  }
  // Plays until `t` seconds after the start.
  void Until(double t) {
    while (script_ && h_.world().clock().time() - start_ < t - 1e-9) {
      script_->Dispatch(h_.world(), {});
      h_.Frames(1);
    }
  }

 private:
  GameHarness& h_;
  double start_;
  std::optional<InputScript> script_;
};

inline std::string Stick(double at, float h, float v) {
  return fmt::format("{{\"at\": {}, \"stick\": [{}, {}]}}\n", at, h, v);
}
inline std::string Tap(double at, const std::string& name) {
  return fmt::format("{{\"at\": {}, \"tap\": \"{}\"}}\n", at, name);
}

}  // namespace sf::testing
