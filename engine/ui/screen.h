#pragma once
#include <optional>
#include <string>

#include "engine/scene/world.h"
#include "engine/ui/ui_rect.h"

namespace sf {

// The screen the interface is laid out on: the window's drawable size, or a virtual screen
// in headless runs. Pixels, origin at the lower-left corner.
class Screen : public Subsystem {
 public:
  static constexpr int kDefaultWidth = 1080;
  static constexpr int kDefaultHeight = 1920;
  static constexpr int kMaxSide = 16384;

  explicit Screen(World&) {}

  int width() const { return width_; }
  int height() const { return height_; }
  Vec2 size() const { return {static_cast<float>(width_), static_cast<float>(height_)}; }
  // The part of the screen clear of notches and rounded corners; the whole screen unless set.
  Rect safeArea() const { return safeArea_ ? *safeArea_ : Rect{{0, 0}, size()}; }

  // Both return an error message (empty on success) and leave the screen as it was on error.
  std::string SetSize(int width, int height);
  std::string SetSafeArea(Rect area);

 private:
  int width_ = kDefaultWidth;
  int height_ = kDefaultHeight;
  std::optional<Rect> safeArea_;
};

}  // namespace sf
