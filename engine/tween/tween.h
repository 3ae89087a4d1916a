#pragma once
#include <functional>
#include <memory>

#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/tween/ease.h"

namespace sf {

class Sequence;
class Tweens;

// Something that changes over time: a property tween or a sequence. Tweens (the module
// service) runs it once started; hold the shared_ptr to kill it later.
class Tween : public std::enable_shared_from_this<Tween> {
 public:
  static constexpr int kInfinite = -1;

  virtual ~Tween() = default;
  Tween(const Tween&) = delete;
  Tween& operator=(const Tween&) = delete;

  // Number of passes (kInfinite: forever); each pass restarts from the start values.
  Tween& SetLoops(int loops);
  // Runs on unscaled time (only read for tweens that Tweens runs itself, not nested ones).
  Tween& SetUnscaledTime(bool unscaled = true);
  // Ends quietly, without completing, once `owner` is destroyed.
  Tween& SetLink(const Object& owner);
  Tween& OnComplete(std::function<void()> fn);

  // Stops where it is: values stay as they are and OnComplete is not called.
  void Kill() { killed_ = true; }
  bool IsActive() const { return !killed_ && !completed_; }
  bool IsComplete() const { return completed_; }
  bool IsKilled() const { return killed_; }
  bool nested() const { return nested_; }
  bool unscaledTime() const { return unscaled_; }
  int loops() const { return loops_; }
  double elapsed() const { return elapsed_; }

  // Seconds of one pass, and of all passes (infinity when endless).
  virtual double LoopDuration() const = 0;
  double FullDuration() const;
  // False once a linked object or a target is gone.
  bool TargetAlive() const;

  // Advances by dt seconds; completes (and calls OnComplete) when the last pass ends.
  void Advance(double dt);
  // Moves to `total` seconds into the tween, passing loop ends on the way.
  void MoveTo(double total);
  // Back to the start values, before the first pass, as if never played.
  void Rewind();

 protected:
  Tween() = default;
  // t in [0, LoopDuration()].
  virtual void GotoLocal(double t) = 0;
  // Restores the start values of a pass (only after it has begun).
  virtual void RewindLoop() = 0;
  virtual bool TargetsAlive() const { return true; }

 private:
  friend class Sequence;
  friend class Tweens;

  std::function<void()> onComplete_;
  Handle link_;
  bool linked_ = false;
  bool killed_ = false;
  bool completed_ = false;
  bool nested_ = false;
  bool unscaled_ = false;
  bool begun_ = false;
  int loops_ = 1;
  int loop_ = 0;  // the pass being played
  double elapsed_ = 0;
  uint64_t startFrame_ = 0;  // the frame Tweens took it in; it does not advance in that frame
};

inline float Interpolate(float a, float b, float e) { return a + (b - a) * e; }
inline Vec3 Interpolate(Vec3 a, Vec3 b, float e) { return a + (b - a) * e; }
inline Quat Interpolate(Quat a, Quat b, float e) { return glm::slerp(a, b, e); }

// Moves one value from what it reads when the tween begins to `to` over the duration.
template <class T>
class PropertyTween : public Tween {
 public:
  using Getter = std::function<T()>;
  using Setter = std::function<void(const T&)>;

  PropertyTween(Getter get, Setter set, T to, double duration)
      : get_(std::move(get)),
        set_(std::move(set)),
        to_(to),
        duration_(duration > 0 ? duration : 0) {}

  // OutQuad unless set.
  PropertyTween& SetEase(Ease ease) {
    ease_ = ease;
    return *this;
  }
  Ease ease() const { return ease_; }
  const T& from() const { return from_; }
  const T& to() const { return to_; }
  double LoopDuration() const override { return duration_; }

 protected:
  void GotoLocal(double t) override {
    if (!captured_) {
      from_ = get_();
      captured_ = true;
    }
    const float p = duration_ > 0 ? static_cast<float>(t / duration_) : 1.0f;
    set_(Interpolate(from_, to_, Evaluate(ease_, p)));
  }
  void RewindLoop() override {
    if (captured_) set_(from_);
  }

 private:
  Getter get_;
  Setter set_;
  T from_{};
  T to_;
  double duration_;
  Ease ease_ = Ease::OutQuad;
  bool captured_ = false;
};

}  // namespace sf
