/*
 * Opens windows by type, tells subscribers, and passes the win and lose buttons on to the levels
 * manager. OpenWindow is the only place that changes the current type; closing a window merely
 * hides it.
 */
#include "game/ui/window_manager.h"

#include "engine/core/log.h"
#include "engine/inject/member_table.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "game/level/levels_manager.h"

namespace sf {

void WindowManager::Members(MemberTable& t) {
  t.Inject("levelsManager", &WindowManager::levelsManager);
}

bool WindowManager::HasAllWindows() const {
  if (windows.size() != static_cast<size_t>(kWindowTypeCount)) return false;
  for (const auto& w : windows)
    if (!w) return false;
  return true;
}

void WindowManager::Awake() {
  // The error is only logged, and the windows that are present still work.
  if (!HasAllWindows())
    Log::Error("WindowManager needs {} windows, one per window type; it has {}", kWindowTypeCount,
               windows.size());
}

void WindowManager::Start() {
  if (Button* b = winButton.Get()) b->onClick.Subscribe(*this, [this] { NextLevel(); });
  if (Button* b = loseButton.Get()) b->onClick.Subscribe(*this, [this] { RestartLevel(); });
  OpenWindow(WindowType::Game, true);
}

CanvasGroup* WindowManager::Window(WindowType type) const {
  const auto i = static_cast<size_t>(type);
  // A type beyond the end of the list yields null, the same as an empty entry.
  return i < windows.size() ? windows[i].Get() : nullptr;
}

void WindowManager::OpenWindow(WindowType type, bool closePreviousWindow) {
  CanvasGroup* window = Window(type);
  // Returning before any change leaves the current window shown and its type intact.
  if (!window) {
    Log::Error("No window {} to open", WindowTypeName(type));
    return;
  }
  // Set before the events, so a handler that asks for the current type gets the new one.
  windowType = type;
  if (closePreviousWindow)
    for (const auto& w : windows)
      if (CanvasGroup* g = w.Get()) g->SetShown(false);
  // The loop above may have hidden this window too, so showing it must come afterwards.
  window->SetShown(true);
  OnOpened(type).Raise();
  OnUpgradeMenuOpened.Raise(type == WindowType::Upgrade);
}

void WindowManager::CloseWindow(WindowType type) {
  // No event is raised, and a missing window is passed over without a log entry.
  if (CanvasGroup* window = Window(type)) window->SetShown(false);
}

bool WindowManager::IsVisible(WindowType type) const {
  const CanvasGroup* window = Window(type);
  return window && window->alpha > 0;
}

void WindowManager::RestartLevel() {
  if (levelsManager) levelsManager->RestartLevel(false);
}

void WindowManager::NextLevel() {
  if (levelsManager) levelsManager->LoadNextLevel();
}

}  // namespace sf
