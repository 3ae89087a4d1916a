#pragma once
#include "engine/core/object.h"
#include "engine/scene/world.h"

namespace sf {

class Button;
class WindowManager;

// The rating window, shown once in place of the win or lose window. Either answer ends the
// rating for good and goes on to the window it stood in for.
class RateUsPanel : public Component {
 public:
  static constexpr const char* STORE_PAGE = "https://steelfront.example/store";

  WindowManager* windowManager = nullptr;
  WeakRef<Button> exitButton, excellentButton;

  void Exit();
  void RateUs();

  void Awake() override;
  void Members(MemberTable& t) override;

 private:
  void Answer(int result);
};

}  // namespace sf
