#pragma once
#include <functional>

#include "client/render_view.h"

namespace sf {

class World;

// Where the client looks from in a frame, given the picture's aspect ratio.
using ViewSource = std::function<RenderView(World& world, float aspect)>;

// An overview of the origin from behind and above, at the base camera's 55 degrees.
RenderView OverviewView(World& world, float aspect);

}  // namespace sf
