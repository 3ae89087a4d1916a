#pragma once
#include <functional>

#include "client/render_view.h"

namespace sf {

class World;

// Where the client looks from in a frame, given the picture's aspect ratio.
using ViewSource = std::function<RenderView(World& world, float aspect)>;

// The world's main camera; without one, an overview of the origin from behind and above
// at the base camera's 55 degrees.
RenderView SceneView(World& world, float aspect);

// Tells the interface and the cameras the size of the picture about to be drawn.
void SetScreenSize(World& world, int width, int height);

}  // namespace sf
