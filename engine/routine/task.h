/*
 * Connects C++ coroutines to the scheduler. A task is created suspended; starting it releases its
 * handle to the scheduler, while awaiting it copies the parent's scheduler and record into its
 * promise and switches straight to it, so a chain of nested tasks shares one record. A wait
 * awaiter finds both in the promise and queues the innermost handle. When a task ends it switches
 * back to its awaiter, which collects the result or exception.
 */
#pragma once
// Coroutines that the scheduler resumes on the main thread. A Task<T> runs eagerly when
// started by its owner (StartRoutine / StartTask) or awaited by another task, and can
// await frames, game seconds, real seconds, predicates, fixed steps, wall-clock delays and
// other tasks.
#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <optional>
#include <utility>

namespace sf {

class Scheduler;
using RecordId = uint64_t;

struct PromiseBase {
  Scheduler* scheduler = nullptr;
  RecordId record = 0;
  // Empty for a task started directly, which is how Fail and FinalAwaiter tell it from an awaited
  // one.
  std::coroutine_handle<> continuation;
  std::exception_ptr error;

  void Fail(std::exception_ptr e);  // top level: logged; nested: rethrown in the awaiter
};

template <class T>
class Task;

namespace detail {
struct FinalAwaiter {
  // Suspends at the end so that the frame outlives the body: the awaiter still has to read the
  // result, and the scheduler asks the root whether it is done.
  bool await_ready() noexcept { return false; }
  template <class P>
  std::coroutine_handle<> await_suspend(std::coroutine_handle<P> h) noexcept {
    if (auto c = h.promise().continuation) return c;
    // Returns control to whoever called resume.
    return std::noop_coroutine();
  }
  void await_resume() noexcept {}
};

template <class T>
struct TaskPromise : PromiseBase {
  // Optional so that T needs no default constructor; empty until co_return.
  std::optional<T> value;
  Task<T> get_return_object();
  std::suspend_always initial_suspend() noexcept { return {}; }
  FinalAwaiter final_suspend() noexcept { return {}; }
  template <class U>
  void return_value(U&& v) {
    value.emplace(std::forward<U>(v));
  }
  void unhandled_exception() { Fail(std::current_exception()); }
};

template <>
struct TaskPromise<void> : PromiseBase {
  Task<void> get_return_object();
  std::suspend_always initial_suspend() noexcept { return {}; }
  FinalAwaiter final_suspend() noexcept { return {}; }
  void return_void() {}
  void unhandled_exception() { Fail(std::current_exception()); }
};
}  // namespace detail

template <class T = void>
class [[nodiscard]] Task {
 public:
  using promise_type = detail::TaskPromise<T>;
  using Handle = std::coroutine_handle<promise_type>;

  Task() = default;
  explicit Task(Handle h) : h_(h) {}
  Task(Task&& o) noexcept : h_(std::exchange(o.h_, {})) {}
  Task& operator=(Task&& o) noexcept {
    if (this != &o) {
      if (h_) h_.destroy();
      h_ = std::exchange(o.h_, {});
    }
    return *this;
  }
  // Destroying a coroutine's frame also destroys the tasks held in it, so the scheduler need only
  // destroy the root to end those nested inside.
  ~Task() {
    if (h_) h_.destroy();
  }

  // Awaiting a task runs it inside the awaiting one's record.
  bool await_ready() const noexcept { return !h_ || h_.done(); }
  template <class P>
  std::coroutine_handle<> await_suspend(std::coroutine_handle<P> parent) {
    PromiseBase& pp = parent.promise();
    promise_type& cp = h_.promise();
    cp.scheduler = pp.scheduler;
    cp.record = pp.record;
    cp.continuation = parent;
    return h_;
  }
  T await_resume() {
    promise_type& p = h_.promise();
    if (p.error) std::rethrow_exception(p.error);
    // Moves the result out, so a task is to be awaited once.
    if constexpr (!std::is_void_v<T>) return std::move(*p.value);
  }

  // The caller takes over destroying the frame.
  Handle Release() { return std::exchange(h_, {}); }

 private:
  Handle h_;
};

using Routine = Task<void>;

namespace detail {
// Defined down here because it needs the complete Task, which was only declared when TaskPromise
// was defined.
template <class T>
Task<T> TaskPromise<T>::get_return_object() {
  return Task<T>(std::coroutine_handle<TaskPromise<T>>::from_promise(*this));
}
inline Task<void> TaskPromise<void>::get_return_object() {
  return Task<void>(std::coroutine_handle<TaskPromise<void>>::from_promise(*this));
}
}  // namespace detail

// Awaitables. Each one resumes no earlier than the next frame's wait phase.
enum class WaitKind { Frame, FixedStep, GameSeconds, RealSeconds, WallSeconds, Predicate };

struct WaitRequest {
  WaitKind kind;
  double seconds = 0;
  std::function<bool()> predicate;
};

void SubmitWait(PromiseBase& p, std::coroutine_handle<> h, WaitRequest request);

struct WaitAwaiter {
  WaitRequest request;
  bool await_ready() const noexcept { return false; }
  template <class P>
  void await_suspend(std::coroutine_handle<P> h) {
    SubmitWait(h.promise(), h, std::move(request));
  }
  void await_resume() const noexcept {}
};

inline WaitAwaiter NextFrame() { return {{WaitKind::Frame, 0, {}}}; }
inline WaitAwaiter FixedStep() { return {{WaitKind::FixedStep, 0, {}}}; }
inline WaitAwaiter Seconds(double s) { return {{WaitKind::GameSeconds, s, {}}}; }
inline WaitAwaiter RealSeconds(double s) { return {{WaitKind::RealSeconds, s, {}}}; }
inline WaitAwaiter Delay(int milliseconds) {
  // Dividing by 1000.0 keeps fractions: 250 gives 0.25 seconds.
  return {{WaitKind::WallSeconds, milliseconds / 1000.0, {}}};
}
inline WaitAwaiter Until(std::function<bool()> pred) {
  return {{WaitKind::Predicate, 0, std::move(pred)}};
}

}  // namespace sf
