#pragma once

namespace sf {

class GameObject;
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

}  // namespace sf
