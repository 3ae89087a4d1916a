#pragma once
#include <memory>
#include <vector>

#include "engine/scene/world.h"
#include "engine/tween/fadeable.h"
#include "engine/tween/sequence.h"
#include "engine/tween/tween.h"

namespace sf {

// Which components of a vector a tween drives; the others are left as they are.
enum AxisBits : uint8_t { kAxisX = 1, kAxisY = 2, kAxisZ = 4, kAllAxes = 7 };

// Runs every started tween in the Tweens phase of each frame. A tween starts in the frame
// it is made: it reads its start value there and advances from the next frame on, so it
// ends `duration` seconds after that frame. One whose target is destroyed ends quietly.
class Tweens : public Subsystem {
 public:
  explicit Tweens(World& world);

  std::shared_ptr<PropertyTween<Vec3>> Scale(Transform& target, Vec3 to, double duration,
                                             uint8_t axes = kAllAxes);
  std::shared_ptr<PropertyTween<Vec3>> Move(Transform& target, Vec3 to, double duration);
  std::shared_ptr<PropertyTween<Vec3>> MoveLocal(Transform& target, Vec3 to, double duration);
  std::shared_ptr<PropertyTween<Quat>> Rotate(Transform& target, Quat to, double duration);
  std::shared_ptr<PropertyTween<Quat>> RotateLocal(Transform& target, Quat to, double duration);
  std::shared_ptr<PropertyTween<float>> Fade(IFadeable& target, float to, double duration);
  // Any float, for as long as `owner` lives.
  std::shared_ptr<PropertyTween<float>> To(const Object& owner, std::function<float()> get,
                                           std::function<void(const float&)> set, float to,
                                           double duration);
  std::shared_ptr<Sequence> NewSequence();

  // Tweens running on their own (not those inside sequences).
  size_t runningCount() const;

 private:
  template <class T>
  std::shared_ptr<T> Start(std::shared_ptr<T> tween);
  void Update();

  World& world_;
  std::vector<std::shared_ptr<Tween>> running_;
};

}  // namespace sf
