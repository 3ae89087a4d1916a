/*
 * Runs coroutines and delayed calls from queues, one per kind of wait. Start and Invoke give the
 * work a record; a coroutine that waits comes back through Submit, which queues its handle with
 * the record's id, and a frame phase later passes it to Resume. Queues are not searched when a
 * record is freed: its entries stay until their turn and are discarded because the id no longer
 * matches. The handle in such an entry may point to a destroyed frame, so the record must be
 * checked before the handle is used.
 */
#include "engine/routine/scheduler.h"

#include <algorithm>

#include "engine/core/log.h"

namespace sf {
namespace {
constexpr double kEpsilon = 1e-9;
uint32_t IndexOf(RecordId id) { return static_cast<uint32_t>(id & 0xffffffffu); }
uint32_t GenerationOf(RecordId id) { return static_cast<uint32_t>(id >> 32); }
}  // namespace

void PromiseBase::Fail(std::exception_ptr e) {
  if (continuation) {
    error = e;
    return;
  }
  try {
    std::rethrow_exception(e);
  } catch (const std::exception& ex) {
    Log::Error("Asynchronous operation ended by an exception: {}", ex.what());
  } catch (...) {
    Log::Error("Asynchronous operation ended by an unknown exception");
  }
}

void SubmitWait(PromiseBase& p, std::coroutine_handle<> h, WaitRequest request) {
  if (!p.scheduler) {
    Log::Error("A coroutine waited without being started by an owner; it never resumes");
    return;
  }
  p.scheduler->Submit(p.record, h, std::move(request));
}

Scheduler::~Scheduler() {
  // A coroutine that is on the call stack can't be destroyed, so records being run are left alone.
  for (auto& r : records_)
    if (r.used && r.root && r.running == 0) r.root.destroy();
}

RecordId Scheduler::NewRecord(const Object* owner, bool routine) {
  uint32_t index;
  if (!freeRecords_.empty()) {
    index = freeRecords_.back();
    freeRecords_.pop_back();
  } else {
    index = static_cast<uint32_t>(records_.size());
    records_.emplace_back();
  }
  Record& r = records_[index];
  r.used = true;
  r.routine = routine;
  r.hasOwner = owner != nullptr;
  r.owner = owner ? owner->handle() : Handle{};
  r.cancelled = false;
  r.running = 0;
  r.root = {};
  r.invoke = nullptr;
  r.invokeName.clear();
  r.repeatRate = -1;
  ++live_;
  // Generation 3 in slot 5 gives 0x300000005. Free raises the generation to 4, so the old id
  // doesn't match when the slot is reused.
  return (uint64_t{r.generation} << 32) | index;
}

Scheduler::Record* Scheduler::Get(RecordId id) {
  const uint32_t index = IndexOf(id);
  // Slot 0 is never handed out, so id 0 can stand for no record.
  if (index == 0 || index >= records_.size()) return nullptr;
  Record& r = records_[index];
  return r.used && r.generation == GenerationOf(id) && !r.cancelled ? &r : nullptr;
}

const Scheduler::Record* Scheduler::Get(RecordId id) const {
  return const_cast<Scheduler*>(this)->Get(id);
}

bool Scheduler::IsRoutine(RecordId id) const {
  const Record* r = Get(id);
  return r && r->routine;
}

const std::string* Scheduler::InvokeName(RecordId id) const {
  const Record* r = Get(id);
  return r && r->invoke ? &r->invokeName : nullptr;
}

void Scheduler::Free(RecordId id) {
  const uint32_t index = IndexOf(id);
  if (index == 0 || index >= records_.size()) return;
  Record& r = records_[index];
  if (!r.used || r.generation != GenerationOf(id)) return;
  if (r.running > 0) {  // stopped from inside itself: the resumer frees it
    r.cancelled = true;
    return;
  }
  // The slot is released before the frame is destroyed, because destructors may call back into the
  // scheduler and reuse the slot or move records_; r must not be touched after that.
  auto root = std::exchange(r.root, {});
  r.used = false;
  r.invoke = nullptr;
  ++r.generation;
  freeRecords_.push_back(index);
  --live_;
  if (root) root.destroy();  // may run destructors that stop other records
}

void Scheduler::Stop(RecordId id) { Free(id); }

RecordId Scheduler::Invoke(const Object* owner, std::string name, std::function<void()> fn,
                           double delay, double repeatRate) {
  const RecordId id = NewRecord(owner, false);
  Record& r = *Get(id);
  r.invoke = std::move(fn);
  r.invokeName = std::move(name);
  r.repeatRate = repeatRate;
  gameHeap_.push({clock_.time() + delay, ++seq_, id, {}});
  return id;
}

void Scheduler::Submit(RecordId id, std::coroutine_handle<> h, WaitRequest request) {
  const uint64_t seq = ++seq_;
  switch (request.kind) {
    case WaitKind::Frame:
      frameWaits_.push_back({clock_.frameCount(), seq, id, h});
      break;
    case WaitKind::FixedStep:
      fixedWaits_.push_back({0, seq, id, h});
      break;
    case WaitKind::GameSeconds:
      gameHeap_.push({clock_.time() + request.seconds, seq, id, h});
      break;
    case WaitKind::RealSeconds:
      realHeap_.push({clock_.unscaledTime() + request.seconds, seq, id, h});
      break;
    case WaitKind::WallSeconds:
      wallHeap_.push({clock_.wallTime() + request.seconds, seq, id, h});
      break;
    case WaitKind::Predicate:
      predicates_.push_back({seq, id, h, std::move(request.predicate)});
      break;
  }
}

void Scheduler::Run(RecordId id, std::coroutine_handle<> h) {
  Record* r = Get(id);
  if (!r) return;
  ++r->running;
  h.resume();
  r = &records_[IndexOf(id)];  // the vector may have grown meanwhile
  --r->running;
  // The resumed handle may belong to a nested task, so completion is judged by the record's root.
  if (r->cancelled || (r->root && r->root.done())) {
    r->cancelled = false;
    Free(id);
  }
}

void Scheduler::Resume(const TimedWait& w) {
  Record* r = Get(w.record);
  if (!r) return;
  if (!OwnerAlive(*r)) {
    Free(w.record);
    return;
  }
  if (w.h) {
    Run(w.record, w.h);
    return;
  }
  // A delayed call: a repeating one is rescheduled before the call so that it can cancel itself.
  if (r->repeatRate <= 0) {
    // Moved out and freed first: the record is gone during the call, which may start new work in
    // the same slot.
    auto fn = std::move(r->invoke);
    Free(w.record);
    fn();
    return;
  }
  // Counted from the due time, not from now, so lateness doesn't add up: due at 1.0 with a rate of
  // 0.5 and called at 1.02, it is next due at 1.5.
  gameHeap_.push({w.due + r->repeatRate, ++seq_, w.record, {}});
  // A copy, since the call may grow records_ and move the stored function.
  auto fn = r->invoke;
  ++r->running;
  fn();
  Record& after = records_[IndexOf(w.record)];
  --after.running;
  if (after.cancelled) {
    after.cancelled = false;
    Free(w.record);
  }
}

void Scheduler::RunFixedStepWaits() {
  std::vector<TimedWait> waits;
  // Swapped out so that a coroutine waiting for a fixed step again lands in the next step's list.
  waits.swap(fixedWaits_);
  for (const auto& w : waits) Resume(w);
}

void Scheduler::TakeDue(Heap& heap, double now, uint64_t before, std::vector<TimedWait>& out,
                        double key) {
  std::vector<TimedWait> later;  // registered during this phase: next frame at the earliest
  while (!heap.empty() && heap.top().due <= now + kEpsilon) {
    TimedWait w = heap.top();
    heap.pop();
    if (w.seq > before) {
      later.push_back(w);
      continue;
    }
    // Real and wall times can't be compared with game time, so those waits take the current game
    // time as their sort key; a key of -1 keeps a game wait's own due time.
    if (key >= 0) w.due = key;
    out.push_back(w);
  }
  for (const auto& w : later) heap.push(w);
}

void Scheduler::RunFrameWaits() {
  const uint64_t before = seq_;
  const double now = clock_.time();
  due_.clear();  // kept between frames for its capacity
  // A next-frame wait made in this frame, in a physics step or an update, waits for the next.
  const uint64_t frame = clock_.frameCount();
  // A wait made in frame 7 is left in place during frame 7 and becomes due in frame 8; the
  // partition keeps both groups in submission order.
  const auto later = std::stable_partition(frameWaits_.begin(), frameWaits_.end(),
                                           [frame](const FrameWait& w) { return w.frame < frame; });
  for (auto it = frameWaits_.begin(); it != later; ++it)
    due_.push_back({now, it->seq, it->record, it->h});
  frameWaits_.erase(frameWaits_.begin(), later);
  TakeDue(gameHeap_, now, before, due_, -1);
  TakeDue(realHeap_, clock_.unscaledTime(), before, due_, now);
  TakeDue(wallHeap_, clock_.wallTime(), before, due_, now);
  for (size_t i = 0; i < predicates_.size();) {
    PredicateWait& p = predicates_[i];
    const Record* r = Get(p.record);
    if (!r || !OwnerAlive(*r)) {
      if (r) Free(p.record);
      predicates_.erase(predicates_.begin() + static_cast<long>(i));
      continue;
    }
    if (p.seq <= before && p.pred()) {
      due_.push_back({now, p.seq, p.record, p.h});
      predicates_.erase(predicates_.begin() + static_cast<long>(i));
      continue;
    }
    ++i;
  }
  // With now at 2.0, a game wait due at 1.98 resumes before a next-frame wait, keyed 2.0, even if
  // it was started later.
  std::sort(due_.begin(), due_.end(), [](const TimedWait& a, const TimedWait& b) {
    return a.due != b.due ? a.due < b.due : a.seq < b.seq;
  });
  for (const auto& w : due_) Resume(w);  // resumed code never reaches this phase again
}

}  // namespace sf
