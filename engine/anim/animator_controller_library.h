#pragma once
#include <filesystem>
#include <map>
#include <memory>
#include <string>

#include "engine/anim/animator_controller.h"
#include "engine/scene/world.h"

namespace sf {

// Controllers read from JSON once per world and shared by every animator that plays them,
// so that a template can ask for its controller each time it builds a unit.
class AnimatorControllerLibrary : public Subsystem {
 public:
  explicit AnimatorControllerLibrary(World&) {}

  // Null when the file cannot be used; that is logged as an error once.
  std::shared_ptr<const AnimatorController> Load(const std::filesystem::path& file);

 private:
  std::map<std::string, std::shared_ptr<const AnimatorController>, std::less<>> loaded_;
};

}  // namespace sf
