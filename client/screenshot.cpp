/*
 * Turns one rendered frame into a PNG, through either a renderer the caller already has or a
 * window and renderer made for this single picture. The timed variant advances the world first and
 * then calls the untimed one, which hands its temporary renderer to SaveFrame. Failures caught
 * here are logged and returned as false.
 */
#include "client/screenshot.h"

#include <exception>

#include "client/gl_window.h"
#include "client/png_file.h"
#include "client/renderer.h"
#include "engine/core/log.h"
#include "engine/scene/world.h"

namespace sf {

bool SaveFrame(World& world, Renderer& renderer, const std::filesystem::path& file, int width,
               int height, const ViewSource& view) {
  // Set before the view is built, so a view that reads the world's screen finds the picture's size
  // there.
  SetScreenSize(world, width, height);
  const float aspect = static_cast<float>(width) / static_cast<float>(std::max(height, 1));
  renderer.Render(world, view(world, aspect), width, height);
  std::vector<uint8_t> pixels;
  renderer.target().ReadPixels(pixels);
  std::string error;
  // The row length must match the pixels read back, so the size comes from the target itself.
  if (!WritePng(file, renderer.target().width(), renderer.target().height(), std::move(pixels),
                error)) {
    Log::Error("Screenshot failed: {}", error);
    return false;
  }
  Log::Info("Screenshot written to {}", file.string());
  return true;
}

namespace {

bool SizeAllowed(int width, int height) {
  if (width > 0 && height > 0 && width <= 16384 && height <= 16384) return true;
  Log::Error("Screenshot size {} x {} is not between 1 and 16384", width, height);
  return false;
}

}  // namespace

bool RenderScreenshot(World& world, const std::filesystem::path& file, int width, int height,
                      const ViewSource& view) {
  if (!SizeAllowed(width, height)) return false;
  std::string error;
  auto window = GlWindow::Create({"Steelfront", width, height, true, false}, error);
  if (!window) {
    Log::Error("No OpenGL ES 3 for the screenshot: {}", error);
    return false;
  }
  // The renderer is declared after the window and so is destroyed first, while its OpenGL context
  // still exists. Shader errors thrown by its constructor end up in the catch below.
  try {
    Renderer renderer;
    return SaveFrame(world, renderer, file, width, height, view);
  } catch (const std::exception& e) {
    Log::Error("Screenshot failed: {}", e.what());
    return false;
  }
}

bool RenderScreenshotAt(World& world, const std::filesystem::path& file, double seconds, int width,
                        int height, const ViewSource& view) {
  // Checked before stepping, so a refused size leaves the world's clock where it was.
  if (!SizeAllowed(width, height)) return false;
  SetScreenSize(world, width, height);
  const double left = seconds - world.clock().time();
  if (left > 0) world.StepUntil([&] { return world.clock().time() >= seconds; }, left + 1);
  return RenderScreenshot(world, file, width, height, view);
}

}  // namespace sf
