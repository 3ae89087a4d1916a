#pragma once
#include <string>

namespace sf {

class CanvasGroup;
class GameObject;
class ScreenLayout;
class SupportButton;
class WindowManager;
class World;

struct GameCanvas {
  GameObject* root = nullptr;
  WindowManager* windowManager = nullptr;
  SupportButton* supportButton = nullptr;
};

// The game scene's canvas: one window per window type with the game's texts, and the
// components that drive them.
GameCanvas BuildGameCanvas(World& world);
// A window's card with a title, centred in the part of the screen that windows may use.
GameObject& Card(CanvasGroup& window, ScreenLayout& layout, const std::string& title);

}  // namespace sf
