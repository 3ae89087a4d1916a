#pragma once
#include <string_view>
#include <vector>

#include "engine/core/event.h"
#include "engine/scene/world.h"

namespace sf {

enum class HapticType { Success, Failure, LightImpact };
std::string_view HapticName(HapticType type);

// Haptic patterns: recorded here; the client turns them into gamepad rumble.
class Haptics : public Subsystem {
 public:
  struct Played {
    HapticType type;
    double time;  // game seconds
  };

  static constexpr size_t kPlaysKept = 256;

  explicit Haptics(World& world) : world_(world) {}

  void Play(HapticType type);
  // Oldest first; at least the latest kPlaysKept, so a long run does not keep them all.
  const std::vector<Played>& played() const { return played_; }
  Event<HapticType> OnPlayed;

 private:
  World& world_;
  std::vector<Played> played_;
};

}  // namespace sf
