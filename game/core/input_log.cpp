#include "game/core/input_log.h"

namespace sf {

void InputLog::Add(Json entry) {
  if (entries_.size() >= MAX_ENTRIES) return;
  entries_.push_back(std::move(entry));
}

void InputLog::Stick(Vec2 direction) {
  if (direction == lastStick_) return;
  lastStick_ = direction;
  Json e = Json::object();
  // Stamped with the time before this frame, when a script would feed it.
  e["at"] = world_.clock().time() - world_.clock().deltaTime();
  e["stick"] = Json::array({direction.x, direction.y});
  Add(std::move(e));
}

void InputLog::Tap(const std::string& controlName) {
  Json e = Json::object();
  e["at"] = world_.clock().time();
  e["tap"] = controlName;
  Add(std::move(e));
}

Json InputLog::ToJson() const {
  Json a = Json::array();
  for (const Json& e : entries_) a.push_back(e);
  return a;
}

}  // namespace sf
