#pragma once
#include <coroutine>
#include <cstdint>
#include <functional>
#include <memory>
#include <queue>
#include <string>
#include <vector>

#include "engine/core/clock.h"
#include "engine/core/object.h"
#include "engine/routine/task.h"

namespace sf {

// Orders every wait of one world: routines, tasks and delayed calls. Due waits resume in
// (due time, start order); a wait whose owner died is dropped and its coroutine destroyed.
class Scheduler {
 public:
  explicit Scheduler(const Clock& clock) : clock_(clock) {}
  ~Scheduler();
  Scheduler(const Scheduler&) = delete;
  Scheduler& operator=(const Scheduler&) = delete;

  // Starts a coroutine owned by `owner` (or by nobody) and runs it to its first wait.
  template <class T>
  RecordId Start(const Object* owner, Task<T> task, bool routine) {
    auto h = task.Release();
    if (!h) return 0;
    const RecordId id = NewRecord(owner, routine);
    h.promise().scheduler = this;
    h.promise().record = id;
    Get(id)->root = h;
    Run(id, h);
    return id;
  }

  // Calls fn after `delay` game seconds, then every `repeatRate` seconds when that is > 0.
  RecordId Invoke(const Object* owner, std::string name, std::function<void()> fn, double delay,
                  double repeatRate = -1);

  void Stop(RecordId id);
  bool IsRunning(RecordId id) const { return Get(id) != nullptr; }
  bool IsRoutine(RecordId id) const;
  const std::string* InvokeName(RecordId id) const;

  void Submit(RecordId id, std::coroutine_handle<> h, WaitRequest request);

  // Frame phases.
  void RunFixedStepWaits();
  void RunFrameWaits();

  size_t liveCount() const { return live_; }

 private:
  struct Record {
    uint32_t generation = 1;
    bool used = false;
    bool routine = false;
    bool hasOwner = false;
    bool cancelled = false;
    int running = 0;
    Handle owner;
    std::coroutine_handle<> root;
    std::function<void()> invoke;
    std::string invokeName;
    double repeatRate = -1;
  };
  struct TimedWait {
    double due;
    uint64_t seq;
    RecordId record;
    std::coroutine_handle<> h;  // empty for a delayed call
    bool operator>(const TimedWait& o) const { return due != o.due ? due > o.due : seq > o.seq; }
  };
  struct FrameWait {
    uint64_t frame;  // the frame it was made in
    uint64_t seq;
    RecordId record;
    std::coroutine_handle<> h;
  };
  struct PredicateWait {
    uint64_t seq;
    RecordId record;
    std::coroutine_handle<> h;
    std::function<bool()> pred;
  };
  using Heap = std::priority_queue<TimedWait, std::vector<TimedWait>, std::greater<>>;

  RecordId NewRecord(const Object* owner, bool routine);
  Record* Get(RecordId id);
  const Record* Get(RecordId id) const;
  void Free(RecordId id);
  void Run(RecordId id, std::coroutine_handle<> h);
  void Resume(const TimedWait& w);
  bool OwnerAlive(const Record& r) const { return !r.hasOwner || IsAlive(r.owner); }
  static void TakeDue(Heap& heap, double now, uint64_t before, std::vector<TimedWait>& out,
                      double key);

  const Clock& clock_;
  std::vector<Record> records_{1};
  std::vector<uint32_t> freeRecords_;
  size_t live_ = 0;
  uint64_t seq_ = 0;
  std::vector<FrameWait> frameWaits_;
  std::vector<TimedWait> fixedWaits_;
  std::vector<PredicateWait> predicates_;
  Heap gameHeap_, realHeap_, wallHeap_;
  std::vector<TimedWait> due_;  // scratch
};

}  // namespace sf
