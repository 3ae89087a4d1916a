#pragma once

namespace sf {

// The vehicle's body look: the destroyed look on death, its own materials back when alive.
class IBodyLook {
 public:
  virtual ~IBodyLook() = default;
  virtual void ChangeTankMaterial(bool isAlive) = 0;
};

}  // namespace sf
