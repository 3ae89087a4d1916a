/*
 * Memoises controller loading by normalised path, so different spellings of one path share one
 * object.
 */
#include "engine/anim/animator_controller_library.h"

#include "engine/anim/animator_controller_loader.h"
#include "engine/core/log.h"

namespace sf {

std::shared_ptr<const AnimatorController> AnimatorControllerLibrary::Load(
    const std::filesystem::path& file) {
  const std::string key = file.lexically_normal().string();
  if (auto it = loaded_.find(key); it != loaded_.end()) return it->second;
  std::string error;
  auto controller = LoadAnimatorController(file, &error);
  if (!controller) Log::Error("Animator controller not loaded: {}", error);
  // A null result is stored too, so a bad file is neither read nor logged again.
  loaded_.emplace(key, controller);
  return controller;
}

}  // namespace sf
