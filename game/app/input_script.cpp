/*
 * Turns a text of timed inputs into a sorted list and plays it back against the world's clock.
 * Parse refuses the whole script at the first bad line, so Dispatch can use the fields of a step
 * unchecked. Dispatch keeps its place in next_ between calls, and keys pressed in one call are
 * released at the start of the next.
 */
#include "game/app/input_script.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <sstream>

#include "engine/core/log.h"
#include "engine/input/input.h"
#include "engine/scene/world.h"
#include "engine/storage/json_record.h"
#include "engine/ui/ui_system.h"
#include "game/core/input_log.h"

namespace sf {
namespace {
std::optional<InputScript::Step> ParseStep(const std::string& text, std::string* why) {
  // With exceptions off, bad JSON comes back as a discarded value instead of a throw.
  const Json j = Json::parse(text, nullptr, false);
  if (j.is_discarded() || !j.is_object()) {
    *why = "not a JSON object";
    return std::nullopt;
  }
  InputScript::Step step;
  auto at = j.find("at");
  if (at == j.end() || !at->is_number() || !std::isfinite(at->get<double>()) ||
      at->get<double>() < 0) {
    *why = "\"at\" must be a number of seconds, 0 or more";
    return std::nullopt;
  }
  step.at = at->get<double>();
  // Two fields leave room for "at" and one action, so the loop below sets the kind once. {"at": 1,
  // "tap": "A", "quit": true} has three and is refused.
  if (j.size() != 2) {
    *why = "needs \"at\" and exactly one of \"stick\", \"tap\", \"key\", \"dump\", \"quit\"";
    return std::nullopt;
  }
  for (const auto& [key, value] : j.items()) {
    if (key == "at") continue;
    if (key == "stick") {
      if (!value.is_array() || value.size() != 2 || !value[0].is_number() ||
          !value[1].is_number()) {
        *why = "\"stick\" must be two numbers";
        return std::nullopt;
      }
      step.kind = InputScript::Kind::Stick;
      step.stick = {value[0].get<float>(), value[1].get<float>()};
      // Each axis is checked alone, so [1, 1] passes although its length is about 1.41. The
      // negated form also refuses NaN.
      if (!(std::abs(step.stick.x) <= 1 && std::abs(step.stick.y) <= 1)) {
        *why = "\"stick\" values must lie in [-1, 1]";
        return std::nullopt;
      }
    } else if (key == "tap" || key == "dump") {
      if (!value.is_string() || value.get<std::string>().empty()) {
        *why = fmt::format("\"{}\" must be a non-empty name", key);
        return std::nullopt;
      }
      step.kind = key == "tap" ? InputScript::Kind::Tap : InputScript::Kind::Dump;
      step.name = value.get<std::string>();
    } else if (key == "key") {
      const auto k = value.is_string() ? KeyFromName(value.get<std::string>()) : std::nullopt;
      if (!k) {
        *why = "\"key\" must name a key, such as \"space\"";
        return std::nullopt;
      }
      step.kind = InputScript::Kind::Key;
      step.key = *k;
    } else if (key == "quit") {
      if (!value.is_boolean() || !value.get<bool>()) {
        *why = "\"quit\" must be true";
        return std::nullopt;
      }
      step.kind = InputScript::Kind::Quit;
    } else {
      *why = fmt::format("unknown field \"{}\"", key);
      return std::nullopt;
    }
  }
  return step;
}
}  // namespace

std::optional<InputScript> InputScript::Parse(const std::string& text, std::string* error) {
  InputScript script;
  std::istringstream in(text);
  std::string line;
  // Blank lines are skipped but still counted, so the number in a message matches the line in the
  // text.
  for (int number = 1; std::getline(in, line); ++number) {
    if (line.find_first_not_of(" \t\r") == std::string::npos) continue;
    std::string why;
    auto step = ParseStep(line, &why);
    if (!step) {
      if (error) *error = fmt::format("line {}: {}", number, why);
      return std::nullopt;
    }
    step->line = number;
    script.steps_.push_back(std::move(*step));
  }
  std::stable_sort(script.steps_.begin(), script.steps_.end(),
                   [](const Step& a, const Step& b) { return a.at < b.at; });
  return script;
}

void InputScript::Dispatch(World& world, const std::function<void(const std::string&)>& onDump) {
  Input& input = world.Get<Input>();
  // Released before new presses, so a key pressed again in this call goes up first and then down.
  for (Key k : held_) input.ReleaseKey(k);
  held_.clear();
  const double now = world.clock().time();
  // The margin absorbs rounding in the game time: ten steps of 0.1 add up to 0.9999999999999999,
  // and a step at 1 still runs then. Steps that are overdue run together in one call.
  while (next_ < steps_.size() && steps_[next_].at <= now + 1e-9) {
    const Step& step = steps_[next_++];
    switch (step.kind) {
      case Kind::Stick:
        MoveStick(world, step.stick);
        break;
      case Kind::Tap:
        // Only a tap that happened goes into the input log; after a failed one the script goes on.
        if (const TapResult r = world.Get<UiSystem>().Tap(step.name); !r.ok())
          Log::Warning("Script line {}: tap \"{}\" did not happen: {}", step.line, step.name,
                       r.error);
        else
          world.Get<InputLog>().Tap(step.name);
        break;
      case Kind::Key:
        input.PressKey(step.key);
        held_.push_back(step.key);
        break;
      case Kind::Dump:
        if (onDump) onDump(step.name);
        break;
      case Kind::Quit:
        // Only sets a flag: other steps due in this call still run, and stopping is left to the
        // caller.
        quit_ = true;
        break;
    }
  }
}

void InputScript::MoveStick(World& world, Vec2 direction) {
  if (!stick_.Move(world, direction)) Log::Warning("Script: no stick on screen to move");
}

}  // namespace sf
