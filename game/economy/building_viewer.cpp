/*
 * Sends the camera's follow point from building to building, each arrival starting the next leg,
 * and finally back to the player. The stored flag is written only at the end, so a tour that is
 * cut short starts again next time.
 */
#include "game/economy/building_viewer.h"

#include "engine/storage/storage.h"
#include "game/camera/camera_target.h"

namespace sf {

void BuildingViewer::Start() {
  if (world().Get<Storage>().prefs().GetInt(SHOW_BUILDINGS_KEY, 0) != 0) return;
  CameraTarget* point = CameraTarget::Instance();
  // Without a first building the tour is not started and the flag stays unset.
  if (!point || cameraTargets.empty() || !cameraTargets.front()) return;
  cameraTarget = point;
  reachedSubscription_ = point->TargetReached.Subscribe(*this, [this] { OnTargetReached(); });
  point->ChangeTargetInChain(*cameraTargets.front(), 0, speed);
}

void BuildingViewer::OnTargetReached() {
  CameraTarget* point = cameraTarget.Get();
  if (!point) return;
  // A building that is gone is skipped rather than shown.
  while (currentTarget < static_cast<int>(cameraTargets.size()) - 1) {
    // Index 0 was used by Start, so the increment comes first: with three buildings the arrivals
    // lead to 1, then 2, then the player.
    GameObject* next = cameraTargets[static_cast<size_t>(++currentTarget)].Get();
    if (!next) continue;
    point->ChangeTargetInChain(*next, lookTime, speed);
    return;
  }
  point->ChangeTargetToPlayer();
  point->TargetReached.Unsubscribe(reachedSubscription_);
  world().Get<Storage>().prefs().SetInt(SHOW_BUILDINGS_KEY, 1);
}

}  // namespace sf
