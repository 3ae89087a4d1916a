#pragma once
#include <cstddef>
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/scene/world.h"
#include "engine/storage/json_record.h"

namespace sf {

// The player's taps and stick moves of a run, as script steps ({"at", "stick"} and
// {"at", "tap"}), so that state dumps can be replayed with --script. Each take hands over the
// steps since the previous one, so the takes joined in order replay the run.
class InputLog : public Subsystem {
 public:
  static constexpr size_t MAX_ENTRIES = 100000;  // steps kept while nobody takes them

  explicit InputLog(World& world) : world_(world) {}

  // A stick sample; recorded only when it differs from the last one.
  void Stick(Vec2 direction);
  void Tap(const std::string& controlName);
  // The steps since the previous take, which are then forgotten.
  Json TakeNew();
  size_t size() const { return entries_.size(); }

 private:
  struct Entry {
    double at;
    Vec2 stick;
    std::string tap;  // empty for a stick step
  };
  void Add(Entry entry);

  World& world_;
  std::vector<Entry> entries_;
  Vec2 lastStick_{0};
};

}  // namespace sf
