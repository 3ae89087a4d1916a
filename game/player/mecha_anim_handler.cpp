#include "game/player/mecha_anim_handler.h"

#include "engine/inject/member_table.h"
#include "game/core/i_window_state.h"
#include "game/player/touch_input.h"

namespace sf {

void MechaAnimHandler::Members(MemberTable& t) {
  t.Inject("windowManager", &MechaAnimHandler::windowManager);
}

// Listens for as long as it lives, and heeds the news only while enabled: the window manager
// may be gone before the form when the scene unloads.
void MechaAnimHandler::Awake() {
  if (windowManager)
    windowManager->UpgradeMenuOpened().Subscribe(
        *this, [this](bool opened) { OnUpgradeMenuOpened(opened); });
}

void MechaAnimHandler::OnEnable() {
  animator = GetComponentInChildren<Animator>(true);
  if (TouchInput* input = TouchInput::Instance()) joystick = input->Joystick();
  if (windowManager && windowManager->GetWindowType() == WindowType::Upgrade)
    OnUpgradeMenuOpened(true);
}

void MechaAnimHandler::Update() {
  FixedJoystick* stick = joystick.Get();
  CrossFade(stick && stick->isDragging() ? MoveHash : IdleHash);
}

void MechaAnimHandler::OnUpgradeMenuOpened(bool opened) {
  if (!enabled() || !gameObject().activeInHierarchy()) return;
  if (opened) {
    CrossFade(SitHash);
    inUpgrade = true;
  } else {
    inUpgrade = false;
  }
}

void MechaAnimHandler::CrossFade(int32_t hash) {
  if (hash == CurrentAnimationHash || inUpgrade) return;
  Animator* a = animator.Get();
  if (!a) return;
  a->CrossFadeInFixedTime(hash, CROSS_FADE_SECONDS);
  CurrentAnimationHash = hash;
}

}  // namespace sf
