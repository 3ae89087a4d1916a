/*
 * Carries the view between a world and the client: the main camera's pose and lens come out as a
 * RenderView, and the picture's size goes in to the screen and the cameras.
 */
#include "client/view_source.h"

#include "engine/camera/camera.h"
#include "engine/camera/cameras.h"
#include "engine/scene/world.h"
#include "engine/ui/screen.h"

namespace sf {

RenderView SceneView(World& world, float) {
  Cameras* cameras = world.TryGet<Cameras>();
  Camera* camera = cameras ? cameras->Main() : nullptr;
  if (!camera) return RenderView{};
  RenderView v;
  v.position = camera->transform().position();
  v.rotation = camera->transform().rotation();
  v.fieldOfView = camera->fieldOfView();
  v.nearClip = camera->nearClip();
  v.farClip = camera->farClip();
  return v;
}

void SetScreenSize(World& world, int width, int height) {
  // A size of zero or less is ignored, so both keep the last usable one.
  if (width <= 0 || height <= 0) return;
  Screen& screen = world.Get<Screen>();
  if (screen.width() != width || screen.height() != height) screen.SetSize(width, height);
  Cameras& cameras = world.Get<Cameras>();
  if (cameras.screenSize() != Vec2(width, height)) cameras.SetScreenSize(width, height);
}

}  // namespace sf
