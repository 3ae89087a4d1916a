#pragma once
#include "engine/scene/component.h"

namespace sf {

class Container;

// Binds existing instances, one per service type, into a wiring context.
class Installer : public Component {
 public:
  virtual void InstallBindings(Container& container) = 0;
};

}  // namespace sf
