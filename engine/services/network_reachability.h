#pragma once
#include "engine/scene/world.h"

namespace sf {

// Whether the device can reach the network. The desktop always can, unless a test or the
// command line says otherwise.
class NetworkReachability : public Subsystem {
 public:
  explicit NetworkReachability(World&) {}
  bool IsReachable() const { return reachable_; }
  void SetReachable(bool reachable) { reachable_ = reachable; }

 private:
  bool reachable_ = true;
};

}  // namespace sf
