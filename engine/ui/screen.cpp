/*
 * Checks and stores the screen size and its safe area, keeping the area within the screen as
 * either changes.
 */
#include "engine/ui/screen.h"

#include <fmt/format.h>

#include <cmath>

namespace sf {

std::string Screen::SetSize(int width, int height) {
  if (width <= 0 || height <= 0 || width > kMaxSide || height > kMaxSide)
    return fmt::format("screen size {}x{} is out of range (1 to {} pixels a side)", width, height,
                       kMaxSide);
  width_ = width;
  height_ = height;
  // An area whose lower-left corner is off the new screen is dropped; otherwise it is clipped, so
  // a top of 1920 becomes 1600 on a 1600 high screen.
  if (safeArea_ && !Rect{{0, 0}, size()}.Contains(safeArea_->min)) safeArea_.reset();
  if (safeArea_) safeArea_->max = glm::min(safeArea_->max, size());
  return {};
}

std::string Screen::SetSafeArea(Rect area) {
  // NaN would pass the range checks below, since its comparisons are false.
  const bool finite = std::isfinite(area.min.x) && std::isfinite(area.min.y) &&
                      std::isfinite(area.max.x) && std::isfinite(area.max.y);
  if (!finite || area.min.x < 0 || area.min.y < 0 || area.max.x > width_ || area.max.y > height_ ||
      area.width() <= 0 || area.height() <= 0)
    return fmt::format("safe area ({}, {})-({}, {}) does not lie inside the {}x{} screen",
                       area.min.x, area.min.y, area.max.x, area.max.y, width_, height_);
  safeArea_ = area;
  return {};
}

}  // namespace sf
