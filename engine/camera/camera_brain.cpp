/*
 * Drives the camera object in a fixed order: virtual cameras move first, then the live one is
 * chosen, then its pose is shown or blended towards. The last pose shown is kept in output_, which
 * lets a new blend start without a jump even when it interrupts another.
 */
#include "engine/camera/camera_brain.h"

#include "engine/camera/cameras.h"
#include "engine/scene/world.h"

namespace sf {

VirtualCamera* CameraBrain::ChooseLive() const {
  VirtualCamera* best = nullptr;
  for (VirtualCamera* v : world().Get<Cameras>().virtualCameras()) {
    if (!v->isActiveAndEnabled()) continue;
    if (!best || v->priority() > best->priority() ||
        (v->priority() == best->priority() && v->activation() > best->activation()))
      best = v;
  }
  return best;
}

void CameraBrain::ManualUpdate(float dt) {
  for (VirtualCamera* v : world().Get<Cameras>().virtualCameras())
    if (v->isActiveAndEnabled()) v->UpdateState(dt);

  VirtualCamera* next = ChooseLive();
  if (!next) return;  // nothing to show: the camera stays where it is
  if (next != live_.Get()) {
    blend_ = defaultBlend;
    // The first pose shown has nothing to blend from, so it is a cut whatever the blend time.
    if (!hasOutput_ || blend_.seconds <= 0) {
      blending_ = false;
    } else {
      // From a blend, or from a camera that is gone: start where the view is now.
      from_ = blending_ ? nullptr : live_.Get();
      // Stored even when from_ is set, because that camera may be destroyed halfway through the
      // blend.
      fromPose_ = output_;
      blending_ = true;
      blendElapsed_ = 0;
      // This frame's time belongs to the view before the change, so the blend starts at zero
      // elapsed.
      dt = 0;
    }
    live_ = next;
  }

  const CameraPose to = next->state();
  if (blending_) {
    blendElapsed_ += dt;
    if (blendElapsed_ >= blend_.seconds) {
      blending_ = false;
      from_.Reset();
    }
  }
  if (blending_) {
    // Both ends are read anew each frame, so the blend follows cameras that are still moving. Half
    // a second into a 2-second blend, the curve is evaluated at 0.25.
    const CameraPose from = from_ ? from_->state() : fromPose_;
    const float e = Evaluate(blend_.curve, blendElapsed_ / blend_.seconds);
    output_ = {from.position + (to.position - from.position) * e,
               glm::slerp(from.rotation, to.rotation, e)};
  } else {
    output_ = to;
  }
  hasOutput_ = true;
  transform().SetPositionAndRotation(output_.position, output_.rotation);
}

void CameraBrain::LateUpdate() { ManualUpdate(time().deltaTime()); }

}  // namespace sf
