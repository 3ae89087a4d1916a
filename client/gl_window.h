#pragma once
#include <memory>
#include <string>

struct SDL_Window;

namespace sf {

struct GlWindowOptions {
  std::string title = "Steelfront";
  int width = 540;
  int height = 960;
  // Hidden window on SDL's offscreen driver: no display needed.
  bool offscreen = false;
  bool vsync = true;
};

// An SDL window with an OpenGL ES 3 context current on this thread.
class GlWindow {
 public:
  // Null, with the reason in error, when no window or GL ES 3 context can be had.
  static std::unique_ptr<GlWindow> Create(const GlWindowOptions& options, std::string& error);
  // Whether a real (not offscreen) video driver can start here; the reason when not.
  static bool DisplayAvailable(std::string& reason);
  ~GlWindow();
  GlWindow(const GlWindow&) = delete;
  GlWindow& operator=(const GlWindow&) = delete;

  SDL_Window* window() const { return window_; }
  // Size of the drawable in pixels (larger than the window size on HiDPI screens).
  void DrawableSize(int& width, int& height) const;
  void Swap();
  void MakeCurrent() const;
  // "llvmpipe (LLVM ...) | OpenGL ES 3.2 Mesa ..."
  std::string RendererName() const;
  // False when the driver refused vsync: the frame loop then paces itself.
  bool vsync() const { return vsync_; }

 private:
  GlWindow() = default;
  SDL_Window* window_ = nullptr;
  void* context_ = nullptr;
  bool vsync_ = false;
};

}  // namespace sf
