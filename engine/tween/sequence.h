#pragma once
#include <functional>
#include <memory>
#include <vector>

#include "engine/tween/tween.h"

namespace sf {

// Tweens, pauses and callbacks laid out on one timeline. Items are added before the
// sequence first plays; a tween added here no longer runs on its own.
class Sequence : public Tween {
 public:
  Sequence() = default;

  // After everything added so far.
  Sequence& Append(Tween& tween);
  // Together with the item added last (at its start time).
  Sequence& Join(Tween& tween);
  Sequence& Insert(double at, Tween& tween);
  Sequence& Append(const std::shared_ptr<Tween>& tween) {
    return tween ? Append(*tween) : Refuse();
  }
  Sequence& Join(const std::shared_ptr<Tween>& tween) { return tween ? Join(*tween) : Refuse(); }
  Sequence& Insert(double at, const std::shared_ptr<Tween>& tween) {
    return tween ? Insert(at, *tween) : Refuse();
  }
  Sequence& AppendInterval(double seconds);
  Sequence& AppendCallback(std::function<void()> fn);
  Sequence& InsertCallback(double at, std::function<void()> fn);

  double LoopDuration() const override { return duration_; }
  size_t itemCount() const { return items_.size(); }

 protected:
  void GotoLocal(double t) override;
  void RewindLoop() override;
  bool TargetsAlive() const override;

 private:
  struct Item {
    double at;
    std::shared_ptr<Tween> tween;  // or
    std::function<void()> callback;
  };
  bool CanAdd(const char* what);
  void AddTween(double at, Tween& tween);
  Sequence& Refuse();

  std::vector<Item> items_;
  double duration_ = 0;
  double lastStart_ = 0;  // start of the item added last, for Join
  double position_ = -1;  // last local time played; before 0 until the pass begins
};

}  // namespace sf
