#pragma once
#include "engine/core/math.h"

namespace sf {

class Canvas;
class RectTransform;

// Moves an interface rectangle of the game screen over a point of the 3D view, as seen by
// the main camera. False, and the rectangle left where it was, when there is no camera or
// canvas or the point lies behind the camera.
bool PlaceOverWorldPoint(RectTransform& rect, Vec3 worldPoint);
// The same on the rectangle's canvas, found already (for many rectangles a frame).
bool PlaceOverWorldPoint(RectTransform& rect, const Canvas& canvas, Vec3 worldPoint);

}  // namespace sf
