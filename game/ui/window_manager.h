#pragma once
#include <array>
#include <vector>

#include "engine/core/event.h"
#include "engine/scene/component.h"
#include "game/core/i_window_opener.h"
#include "game/core/i_window_state.h"

namespace sf {

class Button;
class CanvasGroup;
class LevelsManager;

// Switches the game scene's full-screen windows by opacity and input blocking; the window
// objects stay active all the time.
class WindowManager : public Component, public IWindowOpener, public IWindowState {
 public:
  std::vector<WeakRef<CanvasGroup>> windows;  // indexed by WindowType; one per type
  WeakRef<Button> winButton;
  WeakRef<Button> loseButton;
  WeakRef<CanvasGroup> adsAlert;
  LevelsManager* levelsManager = nullptr;
  Event<bool> OnUpgradeMenuOpened;  // true when the opened window is Upgrade
  // A window's own opening steps subscribe here; raised once it is shown.
  Event<>& OnOpened(WindowType type) { return opened_[static_cast<size_t>(type)]; }

  WindowType GetWindowType() const override { return windowType; }
  Event<bool>& UpgradeMenuOpened() override { return OnUpgradeMenuOpened; }
  // Fewer windows than types is a data error: logged at load, and such a window never opens.
  bool HasAllWindows() const;
  void OpenWindow(WindowType type, bool closePreviousWindow) override;
  // Hides the given window; the current window stays as it was.
  void CloseWindow(WindowType type);
  bool IsVisible(WindowType type) const;
  void RestartLevel();
  void NextLevel();

  void Awake() override;
  void Start() override;
  void Members(MemberTable& t) override;

 private:
  CanvasGroup* Window(WindowType type) const;
  WindowType windowType = WindowType::Game;
  std::array<Event<>, kWindowTypeCount> opened_;
};

}  // namespace sf
