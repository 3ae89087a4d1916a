/*
 * Turns the player's stay in a trigger into a timed gauge that opens the upgrade window. The
 * trigger callbacks only set playerInArea and start the routine; Fill watches that flag at each
 * step and hides the gauge when it ends.
 */
#include "game/economy/upgrade_area.h"

#include "engine/inject/member_table.h"
#include "engine/physics/collider.h"
#include "engine/scene/game_object.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/slider.h"
#include "game/core/i_window_opener.h"
#include "game/economy/upgrade_panel.h"
#include "game/player/player_controller.h"

namespace sf {

void UpgradeArea::Members(MemberTable& t) {
  t.Inject("windowManager", &UpgradeArea::windowManager);
}

void UpgradeArea::Start() {
  upgradePanel = UpgradePanel::Instance();
  ShowGauge(false);
  if (Slider* s = slider.Get()) s->SetValueWithoutNotify(0);
}

void UpgradeArea::OnTriggerStay(Collider& other) {
  // The flag stays true after the gauge has filled, so a player who remains inside starts no
  // second fill.
  if (playerInArea || !PlayerController::IsPlayerPart(other.gameObject())) return;
  const UpgradePanel* panel = upgradePanel.Get();
  if (panel && panel->IsOpened()) return;
  playerInArea = true;
  // A fill left waiting out its step would otherwise carry on beside the new one.
  StopRoutine(fill_);
  fill_ = StartRoutine(Fill());
}

void UpgradeArea::OnTriggerExit(Collider& other) {
  // Fill is not stopped here; it sees the flag when its current wait ends.
  if (PlayerController::IsPlayerPart(other.gameObject())) playerInArea = false;
}

Routine UpgradeArea::Fill() {
  Slider* gauge = slider.Get();
  if (gauge) {
    gauge->maxValue = FILL_MAX;
    gauge->SetValueWithoutNotify(0);
  }
  ShowGauge(true);
  // Whole steps, so that float sums never add a 46th.
  for (int step = 0; playerInArea; ++step) {
    if (step >= FILL_STEPS) {
      if (windowManager) windowManager->OpenWindow(WindowType::Upgrade, true);
      break;
    }
    // Looked up again after each wait, as the slider may be gone by then. Step 0 shows 0.01 and
    // step 44 the full 0.45.
    if ((gauge = slider.Get())) gauge->SetValueWithoutNotify((step + 1) * (FILL_MAX / FILL_STEPS));
    co_await RealSeconds(STEP_SECONDS);
  }
  ShowGauge(false);
}

void UpgradeArea::ShowGauge(bool shown) {
  if (CanvasGroup* group = sliderGroup.Get()) group->alpha = shown ? 1.f : 0.f;
}

}  // namespace sf
