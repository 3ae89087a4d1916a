/*
 * Creates tweens for transforms, fadeables and plain floats, and steps them from a hook on the
 * Tweens phase. The factory methods wrap the target in a getter and a setter, link the tween to an
 * owning object where there is one, and pass it to Start, which adds it to running_. Update kills
 * a tween whose linked object is gone before its setter can run again. Tweens put into a sequence
 * leave running_ and are moved by that sequence instead.
 */
#include "engine/tween/tweens.h"

#include <algorithm>

namespace sf {
namespace {
// With current (1, 2, 3), value (5, 6, 7) and axes X and Z (1 + 4 = 5), the result is (5, 2, 7).
Vec3 Masked(Vec3 current, Vec3 value, uint8_t axes) {
  if (axes & kAxisX) current.x = value.x;
  if (axes & kAxisY) current.y = value.y;
  if (axes & kAxisZ) current.z = value.z;
  return current;
}
}  // namespace

Tweens::Tweens(World& world) : world_(world) {
  world.AddPhaseHook(FramePhase::Tweens, [this] { Update(); });
}

template <class T>
std::shared_ptr<T> Tweens::Start(std::shared_ptr<T> tween) {
  // Update passes 0 seconds while this equals the current frame.
  tween->startFrame_ = world_.clock().frameCount();
  // The list shares ownership, so the caller may drop the returned pointer and the tween still
  // runs.
  running_.push_back(tween);
  return tween;
}

std::shared_ptr<PropertyTween<Vec3>> Tweens::Scale(Transform& target, Vec3 to, double duration,
                                                   uint8_t axes) {
  Transform* t = &target;
  // The setter reads the scale again at each step, so axes outside the mask keep what other code,
  // or a second tween, gives them.
  auto tween = std::make_shared<PropertyTween<Vec3>>(
      [t] { return t->localScale(); },
      [t, axes](const Vec3& v) { t->SetLocalScale(Masked(t->localScale(), v, axes)); }, to,
      duration);
  tween->SetLink(target.gameObject());
  return Start(tween);
}

std::shared_ptr<PropertyTween<Vec3>> Tweens::Move(Transform& target, Vec3 to, double duration) {
  Transform* t = &target;
  // The getter runs at the first step, not here, so a Move appended to a sequence starts from
  // where the earlier items left the target.
  auto tween = std::make_shared<PropertyTween<Vec3>>(
      [t] { return t->position(); }, [t](const Vec3& v) { t->SetPosition(v); }, to, duration);
  tween->SetLink(target.gameObject());
  return Start(tween);
}

std::shared_ptr<PropertyTween<Vec3>> Tweens::MoveLocal(Transform& target, Vec3 to,
                                                       double duration) {
  Transform* t = &target;
  auto tween = std::make_shared<PropertyTween<Vec3>>([t] { return t->localPosition(); },
                                                     [t](const Vec3& v) { t->SetLocalPosition(v); },
                                                     to, duration);
  tween->SetLink(target.gameObject());
  return Start(tween);
}

std::shared_ptr<PropertyTween<Quat>> Tweens::Rotate(Transform& target, Quat to, double duration) {
  Transform* t = &target;
  // glm::slerp takes the shorter arc, so a turn of 270 degrees plays as 90 degrees the other way.
  auto tween = std::make_shared<PropertyTween<Quat>>(
      [t] { return t->rotation(); }, [t](const Quat& q) { t->SetRotation(q); }, to, duration);
  tween->SetLink(target.gameObject());
  return Start(tween);
}

std::shared_ptr<PropertyTween<Quat>> Tweens::RotateLocal(Transform& target, Quat to,
                                                         double duration) {
  Transform* t = &target;
  auto tween = std::make_shared<PropertyTween<Quat>>([t] { return t->localRotation(); },
                                                     [t](const Quat& q) { t->SetLocalRotation(q); },
                                                     to, duration);
  tween->SetLink(target.gameObject());
  return Start(tween);
}

std::shared_ptr<PropertyTween<float>> Tweens::Fade(IFadeable& target, float to, double duration) {
  IFadeable* f = &target;
  auto tween = std::make_shared<PropertyTween<float>>(
      [f] { return f->GetAlpha(); }, [f](const float& a) { f->SetAlpha(a); }, to, duration);
  // The cast finds an Object base beside IFadeable. Without one there is no link, and the tween
  // must be killed before the target is destroyed.
  if (const auto* owner = dynamic_cast<const Object*>(f)) tween->SetLink(*owner);
  return Start(tween);
}

std::shared_ptr<PropertyTween<float>> Tweens::To(const Object& owner, std::function<float()> get,
                                                 std::function<void(const float&)> set, float to,
                                                 double duration) {
  auto tween = std::make_shared<PropertyTween<float>>(std::move(get), std::move(set), to, duration);
  // The link is the only tie to a lifetime here: whatever get and set refer to must last as long
  // as owner.
  tween->SetLink(owner);
  return Start(tween);
}

// Items must be added before the next Update, because its first step closes the sequence to
// additions, and an empty one completes right there.
std::shared_ptr<Sequence> Tweens::NewSequence() { return Start(std::make_shared<Sequence>()); }

size_t Tweens::runningCount() const {
  // Finished and nested tweens stay in the list until the end of the next Update, so they are
  // filtered out here.
  return static_cast<size_t>(std::count_if(running_.begin(), running_.end(), [](const auto& t) {
    return t->IsActive() && !t->nested();
  }));
}

void Tweens::Update() {
  const Clock& clock = world_.clock();
  const uint64_t frame = clock.frameCount();
  // Index walk over the tweens present now; callbacks may start new ones (next frame).
  const size_t count = running_.size();
  for (size_t i = 0; i < count; ++i) {
    // A reference would also dangle if a callback started a tween and running_ had to reallocate.
    const std::shared_ptr<Tween> tween = running_[i];  // kept alive through its callbacks
    // A callback earlier in this walk may have killed this tween or put it into a sequence.
    if (!tween->IsActive() || tween->nested()) continue;
    if (!tween->TargetAlive()) {
      tween->Kill();
      continue;
    }
    const double dt = tween->startFrame_ == frame
                          ? 0
                          : (tween->unscaledTime() ? clock.unscaledDeltaTime() : clock.deltaTime());
    tween->Advance(dt);
  }
  // Erasing waits until the walk is over so that the indexes stay valid; nested tweens live on in
  // their sequence.
  std::erase_if(running_, [](const auto& t) { return !t->IsActive() || t->nested(); });
}

}  // namespace sf
