#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/core/object.h"

namespace sf {

class Collider;

enum class TriggerPhase { Exit, Enter, Stay };

struct TriggerEvent {
  TriggerPhase phase;
  WeakRef<Collider> a, b;  // a is the collider registered first
  uint64_t serialA, serialB;
};

// Turns each step's overlaps into enter, stay and exit calls, keeping the open contacts from
// step to step: a step costs one touch per overlap and one pass over the open contacts, with
// no sorting beyond the contacts that began. A contact whose collider was taken out of the
// world (or registered again) is dropped without an exit.
class TriggerTracker {
 public:
  struct ContactList;
  struct Open {
    WeakRef<Collider> other;
    ContactList* otherList;  // valid while the other is this registration
    uint64_t serial;         // the other's registration
    uint32_t seenStep;
    bool fresh;  // began this step
  };
  // The open contacts of one collider with those registered after it, kept by the collider.
  struct ContactList {
    std::vector<Open> open;
    bool listed = false;  // known to the tracker
    bool unsorted = false;
    bool hearsStay = false;  // as of hearsStep
    uint32_t hearsStep = 0;
  };
  // Whether anyone hears the stays of a collider's contacts.
  using StayFilter = bool (*)(const Collider& c);

  // An overlap of this step between two registered colliders, each with its list; repeats
  // within a step are fine.
  void Touch(Collider& x, ContactList& xList, Collider& y, ContactList& yList);
  // Ends the step: appends its exits, then its enters, then its stays (those where either
  // side `hearsStay`) to out, each in the order of the colliders' registration.
  void Finish(std::vector<TriggerEvent>& out, StayFilter hearsStay);
  // A collider leaves the world: its contacts end without exits.
  void Forget(ContactList& list);
  size_t size() const { return openCount_; }
  // Whether the collider is still the registration that a contact or event refers to.
  static bool Live(const WeakRef<Collider>& c, uint64_t serial);

 private:
  struct First {
    uint64_t serial;
    Collider* collider;
    ContactList* list;
  };
  void AddNewFirsts();
  bool Hears(const Collider& c, ContactList& list, StayFilter hearsStay) const;

  std::vector<First> firsts_;  // by serial
  std::vector<First> newFirsts_;
  std::vector<First> merged_;  // scratch
  std::vector<TriggerEvent> enters_, stays_;
  uint32_t step_ = 1;
  size_t openCount_ = 0;
};

}  // namespace sf
