#pragma once
#include "engine/scene/world.h"

namespace sf {

class IWindowState;

// The helicopter form sets down while the upgrade window is open and rises to its flying
// height on any other window; a new window change replaces the move under way.
class HelicopterLanding : public Component {
 public:
  static constexpr float CLIMB_SPEED = 15;  // units per second
  static constexpr float ARRIVED = 0.5f;    // a move ends this close to its height

  IWindowState* windowManager = nullptr;  // filled by the wiring
  float landDistance = 0;                 // the height while the upgrade window is open
  float flyDistance = 0;                  // the height while any other window is open

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void Members(MemberTable& t) override;

 private:
  void OnUpgradeMenuOpened(bool opened);
  Routine MoveToHeight(float height);
  void SetHeight(float height);

  RecordId move = 0;  // the height move under way, or 0
};

}  // namespace sf
