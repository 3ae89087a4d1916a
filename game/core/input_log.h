#pragma once
#include <cstddef>
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/scene/world.h"
#include "engine/storage/json_record.h"

namespace sf {

// The player's taps and stick moves of a run, as script steps ({"at", "stick"} and
// {"at", "tap"}), so that a state dump can be replayed with --script.
class InputLog : public Subsystem {
 public:
  static constexpr size_t MAX_ENTRIES = 100000;  // a long run keeps its first hour or so

  explicit InputLog(World& world) : world_(world) {}

  // A stick sample; recorded only when it differs from the last one.
  void Stick(Vec2 direction);
  void Tap(const std::string& controlName);
  Json ToJson() const;
  size_t size() const { return entries_.size(); }

 private:
  void Add(Json entry);

  World& world_;
  std::vector<Json> entries_;
  Vec2 lastStick_{0};
};

}  // namespace sf
