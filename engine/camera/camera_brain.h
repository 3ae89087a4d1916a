#pragma once
#include "engine/camera/virtual_camera.h"
#include "engine/scene/component.h"
#include "engine/tween/ease.h"

namespace sf {

struct CameraBlend {
  Ease curve = Ease::InOutSine;
  float seconds = 2;  // 0 cuts
};

// Sits on the object of a Camera: each frame it updates every enabled virtual camera, makes
// the one with the highest priority live (ties: the one enabled last) and moves its own
// object to the live pose, blending position and rotation after a change.
class CameraBrain : public Component {
 public:
  CameraBlend defaultBlend;

  VirtualCamera* liveCamera() const { return live_.Get(); }
  bool isBlending() const { return blending_; }
  // Runs the brain now (it also runs in LateUpdate).
  void ManualUpdate(float dt);
  void LateUpdate() override;

 private:
  VirtualCamera* ChooseLive() const;

  WeakRef<VirtualCamera> live_;
  WeakRef<VirtualCamera> from_;  // the camera blended away from, while it lives
  CameraPose fromPose_;          // its pose when it is gone or the blend was cut into
  CameraPose output_;
  bool hasOutput_ = false;
  bool blending_ = false;
  float blendElapsed_ = 0;
  CameraBlend blend_;
};

}  // namespace sf
