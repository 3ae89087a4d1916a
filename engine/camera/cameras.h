#pragma once
#include <vector>

#include "engine/scene/world.h"

namespace sf {

class Camera;
class VirtualCamera;

// The screen size that projections use, and the cameras and virtual cameras now enabled.
class Cameras : public Subsystem {
 public:
  static constexpr int kDefaultWidth = 1080;
  static constexpr int kDefaultHeight = 1920;

  explicit Cameras(World&) {}

  // Pixels. A size that is not positive is refused with a log line and the old one kept.
  bool SetScreenSize(int width, int height);
  Vec2 screenSize() const { return {static_cast<float>(width_), static_cast<float>(height_)}; }

  // The enabled camera tagged "MainCamera", else the first enabled one; null when none.
  Camera* Main() const;
  std::vector<VirtualCamera*> virtualCameras() const;

  // Called by the components as they are enabled and disabled.
  void Add(Camera& camera);
  void Remove(Camera& camera);
  // Returns the activation number (later wins ties of priority).
  uint64_t Add(VirtualCamera& camera);
  void Remove(VirtualCamera& camera);

 private:
  int width_ = kDefaultWidth;
  int height_ = kDefaultHeight;
  std::vector<WeakRef<Camera>> cameras_;
  std::vector<WeakRef<VirtualCamera>> virtualCameras_;
  uint64_t activations_ = 0;
};

}  // namespace sf
