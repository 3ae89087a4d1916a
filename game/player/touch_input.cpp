/*
 * Finds the stick among its children and leads three events into SetInput, where the latest one
 * decides whether the stick is on.
 */
#include "game/player/touch_input.h"

#include "game/ads/interstitial_handler.h"
#include "game/camera/camera_handler.h"
#include "game/camera/camera_target.h"

namespace sf {

void TouchInput::Awake() {
  Singleton::Awake();
  joystick = GetComponentInChildren<FixedJoystick>(true);
  CameraTarget::OnEnabledInput().Subscribe(*this, [this](bool on) { SetInput(on); });
  CameraHandler::OnInputChanged().Subscribe(*this, [this](bool on) { SetInput(on); });
  // This event reports the advert, not the input, hence the negation.
  InterstitialHandler::AdShow().Subscribe(*this, [this](bool shown) { SetInput(!shown); });
}

void TouchInput::SetInput(bool enabled) {
  if (FixedJoystick* stick = joystick.Get()) stick->SetInputEnabled(enabled);
}

}  // namespace sf
