#include "game/player/helicopter_landing.h"

#include <cmath>

#include "engine/core/log.h"
#include "engine/inject/member_table.h"
#include "game/core/i_window_state.h"

namespace sf {

void HelicopterLanding::Members(MemberTable& t) {
  t.Inject("windowManager", &HelicopterLanding::windowManager);
}

// Listens for as long as it lives, and heeds the news only while enabled: the window manager
// may be gone before the form when the scene unloads.
void HelicopterLanding::Awake() {
  if (windowManager)
    windowManager->UpgradeMenuOpened().Subscribe(
        *this, [this](bool opened) { OnUpgradeMenuOpened(opened); });
}

void HelicopterLanding::OnEnable() {
  if (windowManager && windowManager->GetWindowType() == WindowType::Upgrade) SetHeight(0);
}

// The move itself ends with the deactivation, as every routine does.
void HelicopterLanding::OnDisable() { move = 0; }

void HelicopterLanding::OnUpgradeMenuOpened(bool opened) {
  if (!enabled() || !gameObject().activeInHierarchy()) return;
  if (move) StopRoutine(move);
  move = StartRoutine(MoveToHeight(opened ? landDistance : flyDistance));
}

Routine HelicopterLanding::MoveToHeight(float height) {
  Log::Info("{}", height);
  for (bool first = true;; first = false) {
    const float y = transform().position().y;
    if (!first && std::abs(y - height) <= ARRIVED) break;
    SetHeight(MoveTowards(y, height, time().deltaTime() * CLIMB_SPEED));
    co_await NextFrame();
  }
  move = 0;
}

void HelicopterLanding::SetHeight(float height) {
  Vec3 at = transform().position();
  at.y = height;
  transform().SetPosition(at);
}

}  // namespace sf
