#pragma once
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "engine/anim/animator_controller.h"

namespace sf {

// A controller from JSON: {"parameters": [...], "clips": [...], "layers": [...]}, every field
// required and none unknown. Positions are metres and rotations Euler degrees, both local
// to the bone; key times are seconds and event times normalised. Null on failure, with
// `error` naming the source and the field or item at fault.
std::shared_ptr<const AnimatorController> ParseAnimatorController(std::string_view text,
                                                                  std::string_view source,
                                                                  std::string* error);
std::shared_ptr<const AnimatorController> LoadAnimatorController(const std::filesystem::path& file,
                                                                 std::string* error);

}  // namespace sf
