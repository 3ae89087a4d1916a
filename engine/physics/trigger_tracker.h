#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/core/object.h"

namespace sf {

class Collider;

enum class TriggerPhase { Exit, Enter, Stay };

// One overlap of a step; `a` is the collider registered first.
struct TriggerContact {
  Collider* a = nullptr;
  Collider* b = nullptr;
  uint64_t serialA = 0;
  uint64_t serialB = 0;
};

struct TriggerEvent {
  TriggerPhase phase;
  WeakRef<Collider> a, b;
  uint64_t serialA, serialB;
};

// Turns the overlaps of each step into enter, stay and exit calls. A contact whose
// collider was taken out of the world (or registered again) is dropped without an exit.
class TriggerTracker {
 public:
  // overlaps: this step's contacts, in any order, duplicates allowed. Appends this
  // step's events to out: exits, then enters, then stays, each ordered by serials.
  void Update(std::vector<TriggerContact>& overlaps, std::vector<TriggerEvent>& out);
  size_t size() const { return open_.size(); }
  // Whether the collider is still the registration that a contact or event refers to.
  static bool Live(const WeakRef<Collider>& c, uint64_t serial);

 private:
  struct Open {
    uint64_t serialA, serialB;
    WeakRef<Collider> a, b;
  };
  std::vector<Open> open_;
};

}  // namespace sf
