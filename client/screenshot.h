#pragma once
#include <filesystem>

#include "client/view_source.h"

namespace sf {

class World;
class Renderer;

// Draws the world as it is now into an off-screen picture of width x height and writes it
// as a PNG. Needs no display. False, with the reason logged, when there is no OpenGL ES 3
// or the file cannot be written.
bool RenderScreenshot(World& world, const std::filesystem::path& file, int width, int height,
                      const ViewSource& view = SceneView);

// Steps the world on its virtual clock until game time `seconds` (the screen already the
// picture's size, so the interface lays out for it), then takes the screenshot.
bool RenderScreenshotAt(World& world, const std::filesystem::path& file, double seconds, int width,
                        int height, const ViewSource& view = SceneView);

// The same with a renderer whose context is current (the window's F12).
bool SaveFrame(World& world, Renderer& renderer, const std::filesystem::path& file, int width,
               int height, const ViewSource& view);

}  // namespace sf
