#pragma once
#include "engine/core/object.h"
#include "engine/scene/component.h"

namespace sf {

class Button;
class WindowManager;

// The privacy window reached from the settings; accepting returns to them.
class GDPRPanel : public Component {
 public:
  WindowManager* windowManager = nullptr;
  WeakRef<Button> acceptButton;

  void Accept();
  void Awake() override;
  void Members(MemberTable& t) override;
};

}  // namespace sf
