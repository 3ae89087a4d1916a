/*
 * Keeps the set of open trigger contacts between steps and turns its changes into events. Touch
 * stamps a contact with the current step number, or opens it, in the list of the collider with the
 * lower serial. Finish then walks the lists in serial order, and a contact without the current
 * stamp has ended. The touches of a step must all come before its Finish, which advances the
 * number.
 */
#include "engine/physics/trigger_tracker.h"

#include <algorithm>

#include "engine/physics/collider.h"

namespace sf {
namespace {
bool BySerial(const auto& x, const auto& y) { return x.serial < y.serial; }
}  // namespace

bool TriggerTracker::Live(const WeakRef<Collider>& c, uint64_t serial) {
  const Collider* collider = c.Get();
  return collider && collider->registrationSerial() == serial;
}

// With serials 3 and 7, the contact is stored in 3's list under serial 7 whichever way round the
// pair is passed, so a pair has one entry.
void TriggerTracker::Touch(Collider& x, ContactList& xList, Collider& y, ContactList& yList) {
  const bool xFirst = x.registrationSerial() < y.registrationSerial();
  Collider& first = xFirst ? x : y;
  Collider& second = xFirst ? y : x;
  ContactList& list = xFirst ? xList : yList;
  const uint64_t serial = second.registrationSerial();
  for (Open& o : list.open)
    if (o.serial == serial) {
      o.seenStep = step_;
      return;
    }
  list.open.push_back({&second, xFirst ? &yList : &xList, serial, step_, true});
  list.unsorted = true;
  ++openCount_;
  if (!list.listed) {
    list.listed = true;
    newFirsts_.push_back({first.registrationSerial(), &first, &list});
  }
}

// Removes the contacts this collider holds as the first of the pair. Those held by earlier
// colliders stay until Finish, where they go unseen, fail Live and are dropped.
void TriggerTracker::Forget(ContactList& list) {
  if (!list.listed) return;
  auto mine = [&](const First& f) { return f.list == &list; };
  std::erase_if(firsts_, mine);
  std::erase_if(newFirsts_, mine);
  openCount_ -= list.open.size();
  list.open.clear();
  list.listed = false;
}

void TriggerTracker::AddNewFirsts() {
  if (newFirsts_.empty()) return;
  std::sort(newFirsts_.begin(), newFirsts_.end(), BySerial<First, First>);
  merged_.clear();
  std::merge(firsts_.begin(), firsts_.end(), newFirsts_.begin(), newFirsts_.end(),
             std::back_inserter(merged_), BySerial<First, First>);
  firsts_.swap(merged_);
  newFirsts_.clear();
}

bool TriggerTracker::Hears(const Collider& c, ContactList& list, StayFilter hearsStay) const {
  // The filter is asked once per collider and step; hearsStep starts at 0 and step_ at 1, so the
  // first use asks.
  if (list.hearsStep != step_) {
    list.hearsStep = step_;
    list.hearsStay = hearsStay(c);
  }
  return list.hearsStay;
}

void TriggerTracker::Finish(std::vector<TriggerEvent>& out, StayFilter hearsStay) {
  AddNewFirsts();
  enters_.clear();
  stays_.clear();
  size_t keptFirsts = 0;
  for (const First& f : firsts_) {
    ContactList& list = *f.list;
    if (list.unsorted) std::sort(list.open.begin(), list.open.end(), BySerial<Open, Open>);
    list.unsorted = false;
    size_t kept = 0;
    for (Open& o : list.open) {
      if (o.seenStep != step_) {
        if (Live(o.other, o.serial))
          out.push_back({TriggerPhase::Exit, f.collider, o.other, f.serial, o.serial});
        continue;
      }
      Collider* other = o.other.Get();
      if (o.fresh)
        enters_.push_back({TriggerPhase::Enter, f.collider, o.other, f.serial, o.serial});
      o.fresh = false;
      if (Hears(*f.collider, list, hearsStay) || Hears(*other, *o.otherList, hearsStay))
        stays_.push_back({TriggerPhase::Stay, f.collider, o.other, f.serial, o.serial});
      // Compacts in place: if the second of three contacts ended, the third moves to slot 1, kept
      // ends at 2 and openCount_ drops by one.
      list.open[kept++] = o;
    }
    openCount_ -= list.open.size() - kept;
    list.open.resize(kept);
    if (kept > 0)
      firsts_[keptFirsts++] = f;
    else
      list.listed = false;
  }
  firsts_.resize(keptFirsts);
  out.insert(out.end(), enters_.begin(), enters_.end());
  out.insert(out.end(), stays_.begin(), stays_.end());
  ++step_;
}

}  // namespace sf
