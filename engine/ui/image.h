#pragma once
#include <string>
#include <vector>

#include "engine/ui/graphic.h"

namespace sf {

enum class ImageType : uint8_t { Simple, Filled };
enum class FillMethod : uint8_t { Horizontal, Vertical, Radial360 };
// Where a fill starts: Horizontal Left/Right; Vertical Bottom/Top; Radial360 any of the four.
enum class FillOrigin : uint8_t { Bottom, Right, Top, Left };

// A sprite by name (drawn tinted by the colour), or a solid colour when the name is empty.
class Image : public Graphic {
 public:
  std::string sprite;
  ImageType type = ImageType::Simple;
  FillMethod fillMethod = FillMethod::Radial360;
  FillOrigin fillOrigin = FillOrigin::Bottom;
  float fillAmount = 1;  // 0 to 1; only Filled images use it
  bool fillClockwise = true;

  // The fill amount in [0, 1]; anything else (NaN included) is clamped.
  float fill() const;
  // The drawn area as a triangle fan around its first point, in the coordinates of `rect`;
  // empty when nothing shows. Radial fills sweep from the origin's edge like a clock hand.
  std::vector<Vec2> FillShape(const Rect& rect) const;
};

}  // namespace sf
