#pragma once
#include <filesystem>
#include <functional>
#include <string>

#include "client/renderer.h"
#include "client/view_source.h"

namespace sf {

class World;

struct WindowOptions {
  std::string title = "Steelfront";
  int width = 540;  // window points; portrait by default
  int height = 960;
  bool vsync = true;
  std::filesystem::path dataFolder = Renderer::AssetFolder();  // textures and sprites
  std::filesystem::path screenshotFolder = ".";                // F12 writes screenshot-N.png here
  ViewSource view = SceneView;
  // Longest real time one frame may pass to the world, so a stall does not jump the game.
  double maxFrameSeconds = 0.1;
  // Called around every frame of the world, for a player other than the person at the
  // window; afterFrame returning false closes the window.
  std::function<void()> beforeFrame;
  std::function<bool()> afterFrame;
};

// Opens the window and runs the world's frames on real time until the window is closed.
// Ask GlWindow::DisplayAvailable first: without a display SDL falls back to its offscreen
// driver, and the loop would run unseen.
// Losing focus suspends the frames (no game time passes) until focus returns. Returns the
// process exit code: 0, or 1 with a logged reason when no window can be had.
int RunWindowed(World& world, const WindowOptions& options = {});

}  // namespace sf
