/*
 * Gives a component its enabled state and its own view of the world's scheduler. Routines and
 * delayed calls run there with this component as owner, while records_ remembers their ids so that
 * they can be stopped or looked up together. Ids are not removed as work ends: Track prunes them
 * when called, and the stop and query methods ask the scheduler what an id still is.
 */
#include "engine/scene/component.h"

#include "engine/core/log.h"
#include "engine/inject/member_table.h"
#include "engine/scene/world.h"

namespace sf {

Component::~Component() = default;

World& Component::world() const { return gameObject_->world(); }
const Clock& Component::time() const { return gameObject_->world().clock(); }
const std::string& Component::name() const { return gameObject_->name(); }

void Component::SetEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  // The new value is kept, but the world is told only about a component that is awake on an
  // active, fully built object.
  if (!awoken_ || !gameObject_->activeInHierarchy() || gameObject_->constructing_) return;
  if (enabled)
    world().EnableComponent(*this);
  else
    world().DisableComponent(*this);
}

RecordId Component::Track(RecordId id) {
  Scheduler& s = world().scheduler();
  std::erase_if(records_, [&](RecordId r) { return !s.IsRunning(r); });
  // A routine that finished before its first wait has no live record by now, so its id is returned
  // but not kept.
  if (id && s.IsRunning(id)) records_.push_back(id);
  return id;
}

RecordId Component::StartRoutine(Routine routine) {
  if (!gameObject_->activeInHierarchy()) {
    Log::Warning("Routine not started: {} is inactive", gameObject_->name());
    return 0;
  }
  return Track(world().scheduler().Start(this, std::move(routine), true));
}

void Component::StopRoutine(RecordId id) {
  if (world().scheduler().IsRoutine(id)) world().scheduler().Stop(id);
}

void Component::StopAllRoutines() {
  Scheduler& s = world().scheduler();
  // Iterates over a copy, since stopping a routine destroys its frame, and destructors there may
  // start work that changes records_.
  for (RecordId id : std::vector<RecordId>(records_))
    if (s.IsRoutine(id)) s.Stop(id);
}

std::function<void()> Component::HandlerCall(std::string_view handler) {
  const auto* entry = MembersOf(*this).FindHandler(handler);
  if (!entry) {
    Log::Error("{} has no handler \"{}\"", TypeName(typeid(*this)), handler);
    return nullptr;
  }
  auto call = entry->call;
  // Holds a plain this: the scheduler checks that the owner is alive before making the call.
  return [this, call] { call(*this); };
}

void Component::Invoke(std::function<void()> fn, float delay, std::string name) {
  Track(world().scheduler().Invoke(this, std::move(name), std::move(fn), delay));
}

void Component::Invoke(std::string_view handler, float delay) {
  if (auto fn = HandlerCall(handler)) Invoke(std::move(fn), delay, std::string(handler));
}

void Component::InvokeRepeating(std::function<void()> fn, float delay, float rate,
                                std::string name) {
  Track(world().scheduler().Invoke(this, std::move(name), std::move(fn), delay, rate));
}

void Component::InvokeRepeating(std::string_view handler, float delay, float rate) {
  if (auto fn = HandlerCall(handler))
    InvokeRepeating(std::move(fn), delay, rate, std::string(handler));
}

void Component::CancelInvoke() {
  Scheduler& s = world().scheduler();
  for (RecordId id : std::vector<RecordId>(records_))
    if (s.InvokeName(id)) s.Stop(id);
}

void Component::CancelInvoke(std::string_view name) {
  Scheduler& s = world().scheduler();
  for (RecordId id : std::vector<RecordId>(records_))
    if (const std::string* n = s.InvokeName(id); n && *n == name) s.Stop(id);
}

// A one-shot call is not found from inside itself, as its record is freed first; a repeating one
// still is unless cancelled.
bool Component::IsInvoking(std::string_view name) const {
  const Scheduler& s = gameObject_->world().scheduler();
  for (RecordId id : records_)
    if (const std::string* n = s.InvokeName(id); n && *n == name) return true;
  return false;
}

bool Component::IsInvoking() const {
  const Scheduler& s = gameObject_->world().scheduler();
  for (RecordId id : records_)
    if (s.InvokeName(id)) return true;
  return false;
}

}  // namespace sf
