#pragma once
#include "engine/core/object.h"
#include "engine/routine/task.h"
#include "engine/scene/component.h"

namespace sf {

class CanvasGroup;
class IWindowOpener;
class Slider;
class UpgradePanel;

// The base's upgrade area: waiting in it fills a gauge, and a full gauge opens the upgrade
// window. Leaving cancels the fill; the window opens again only after the player has left.
class UpgradeArea : public Component {
 public:
  static constexpr float FILL_MAX = 0.45f;
  static constexpr int FILL_STEPS = 45;         // of 0.01 each
  static constexpr double STEP_SECONDS = 0.01;  // real time, at least a frame

  WeakRef<Slider> slider;
  WeakRef<CanvasGroup> sliderGroup;
  IWindowOpener* windowManager = nullptr;  // filled by the wiring

  bool PlayerInArea() const { return playerInArea; }

  void Start() override;
  void Members(MemberTable& t) override;
  void OnTriggerStay(Collider& other) override;
  void OnTriggerExit(Collider& other) override;

 private:
  Routine Fill();
  void ShowGauge(bool shown);

  WeakRef<UpgradePanel> upgradePanel;
  bool playerInArea = false;
  RecordId fill_ = 0;
};

}  // namespace sf
