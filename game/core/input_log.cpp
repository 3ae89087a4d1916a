/*
 * Collects stick changes and taps with their times and hands them over as JSON steps.
 */
#include "game/core/input_log.h"

namespace sf {

void InputLog::Add(Entry entry) {
  // Once full, new steps are dropped and the oldest are kept, until TakeNew empties the list.
  if (entries_.size() >= MAX_ENTRIES) return;
  entries_.push_back(std::move(entry));
}

void InputLog::Stick(Vec2 direction) {
  // lastStick_ starts at zero and outlives a take, so a stick held across two takes is not
  // recorded again.
  if (direction == lastStick_) return;
  lastStick_ = direction;
  // Stamped with the time before this frame, when a script would feed it.
  Add({world_.clock().time() - world_.clock().deltaTime(), direction, {}});
}

void InputLog::Tap(const std::string& controlName) {
  Add({world_.clock().time(), Vec2(0), controlName});
}

Json InputLog::TakeNew() {
  Json a = Json::array();
  for (const Entry& e : entries_) {
    Json step = Json::object();
    step["at"] = e.at;
    if (e.tap.empty())
      step["stick"] = Json::array({e.stick.x, e.stick.y});
    else
      step["tap"] = e.tap;
    a.push_back(std::move(step));
  }
  entries_.clear();
  entries_.shrink_to_fit();
  return a;
}

}  // namespace sf
