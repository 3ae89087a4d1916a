/*
 * Holds weak references to the enabled cameras in the order they were enabled, so a destroyed one
 * reads as null instead of dangling. Adding and removing sweep out such dead entries, and the
 * readers skip those that remain.
 */
#include "engine/camera/cameras.h"

#include <algorithm>

#include "engine/camera/camera.h"
#include "engine/camera/virtual_camera.h"
#include "engine/core/log.h"

namespace sf {
namespace {
template <class T>
void Prune(std::vector<WeakRef<T>>& list, const T* gone) {
  // Add prunes the camera itself before appending it, so a repeated Add moves it to the end of the
  // list instead of duplicating it.
  std::erase_if(list, [gone](const WeakRef<T>& r) { return !r || r.Get() == gone; });
}
}  // namespace

bool Cameras::SetScreenSize(int width, int height) {
  if (width <= 0 || height <= 0) {
    Log::Error("Screen size {} x {} refused: both sides must be positive", width, height);
    return false;
  }
  width_ = width;
  height_ = height;
  return true;
}

Camera* Cameras::Main() const {
  Camera* first = nullptr;
  for (const auto& ref : cameras_) {
    Camera* c = ref.Get();
    if (!c) continue;
    if (c->gameObject().CompareTag("MainCamera")) return c;
    if (!first) first = c;
  }
  return first;
}

std::vector<VirtualCamera*> Cameras::virtualCameras() const {
  // A fresh list, so cameras enabled or disabled while a caller walks it do not disturb the loop.
  std::vector<VirtualCamera*> out;
  for (const auto& ref : virtualCameras_)
    if (VirtualCamera* v = ref.Get()) out.push_back(v);
  return out;
}

void Cameras::Add(Camera& camera) {
  Prune(cameras_, &camera);
  cameras_.emplace_back(&camera);
}

void Cameras::Remove(Camera& camera) { Prune(cameras_, &camera); }

uint64_t Cameras::Add(VirtualCamera& camera) {
  Prune(virtualCameras_, &camera);
  virtualCameras_.emplace_back(&camera);
  // Numbers start at 1 and are not reused, so no two activations tie.
  return ++activations_;
}

void Cameras::Remove(VirtualCamera& camera) { Prune(virtualCameras_, &camera); }

}  // namespace sf
