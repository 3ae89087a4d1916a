/*
 * Projects a world point to screen pixels through the main camera and converts them to canvas
 * units. The overload without a canvas looks for one among the parents and hands over to the
 * other.
 */
#include "game/ui/screen_follow.h"

#include "engine/camera/camera.h"
#include "engine/camera/cameras.h"
#include "engine/scene/world.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"

namespace sf {

bool PlaceOverWorldPoint(RectTransform& rect, Vec3 worldPoint) {
  const Canvas* canvas = rect.GetComponentInParent<Canvas>();
  return canvas && PlaceOverWorldPoint(rect, *canvas, worldPoint);
}

bool PlaceOverWorldPoint(RectTransform& rect, const Canvas& canvas, Vec3 worldPoint) {
  Cameras& cameras = rect.world().Get<Cameras>();
  Camera* cam = cameras.Main();
  if (!cam) return false;
  const Vec3 p = cam->WorldToScreenPoint(worldPoint);
  const float scale = canvas.ScaleFactor(cameras.screenSize());
  if (p.z <= 0 || scale <= 0) return false;
  // Both anchors at zero make the position count from the parent's corner; at scale 0.5, pixel 540
  // becomes 1080 units.
  rect.anchorMin = rect.anchorMax = Vec2(0);
  rect.anchoredPosition = Vec2(p.x, p.y) / scale;
  return true;
}

}  // namespace sf
