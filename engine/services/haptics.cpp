/*
 * Keeps a bounded record of haptic plays and announces each one to listeners.
 */
#include "engine/services/haptics.h"

#include "engine/core/recent.h"

namespace sf {

std::string_view HapticName(HapticType type) {
  switch (type) {
    case HapticType::Success:
      return "success";
    case HapticType::Failure:
      return "failure";
    case HapticType::LightImpact:
      return "light impact";
  }
  return "unknown";
}

void Haptics::Play(HapticType type) {
  ForgetOldest(played_, kPlaysKept);
  played_.push_back({type, world_.clock().time()});
  // Raised last, so a listener already finds this play in played().
  OnPlayed.Raise(type);
}

}  // namespace sf
