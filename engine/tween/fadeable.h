#pragma once

namespace sf {

// Anything whose opacity a tween can drive (the interface's fader groups). An implementer
// that is also an engine Object ends its tweens quietly when it is destroyed.
class IFadeable {
 public:
  virtual ~IFadeable() = default;
  virtual float GetAlpha() const = 0;  // 0 transparent .. 1 opaque
  virtual void SetAlpha(float alpha) = 0;
};

}  // namespace sf
