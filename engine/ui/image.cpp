/*
 * Computes the polygon an image covers, as points of a triangle fan. Simple images give the whole
 * rectangle, linear fills a rectangle cut along one axis, and radial fills a centre point followed
 * by points along the edge. The radial sweep is worked out in a unit square and then stretched to
 * the rectangle.
 */
#include "engine/ui/image.h"

#include <cmath>

namespace sf {
namespace {

constexpr float kPi = 3.14159265358979f;

Vec2 OriginDirection(FillOrigin origin) {
  switch (origin) {
    case FillOrigin::Bottom:
      return {0, -1};
    case FillOrigin::Right:
      return {1, 0};
    case FillOrigin::Top:
      return {0, 1};
    default:
      return {-1, 0};
  }
}

// Where a ray from the centre of the square [-1, 1]^2 meets its edge.
Vec2 SquareEdge(Vec2 from, float radians) {
  const float c = std::cos(radians), s = std::sin(radians);
  const Vec2 d(from.x * c - from.y * s, from.x * s + from.y * c);
  // Dividing by the larger component puts the point on the edge: at 45 degrees (0.71, 0.71)
  // becomes (1, 1).
  return d / std::max(std::abs(d.x), std::abs(d.y));
}

}  // namespace

// NaN is tested first because it fails every comparison a clamp makes.
float Image::fill() const { return std::isnan(fillAmount) ? 0.f : Clamp01(fillAmount); }

std::vector<Vec2> Image::FillShape(const Rect& r) const {
  const auto corners = [&] {
    return std::vector<Vec2>{r.min, {r.max.x, r.min.y}, r.max, {r.min.x, r.max.y}};
  };
  if (type == ImageType::Simple) return corners();
  const float amount = fill();
  if (amount <= 0) return {};
  if (fillMethod != FillMethod::Radial360) {
    Rect part = r;
    const bool horizontal = fillMethod == FillMethod::Horizontal;
    const int axis = horizontal ? 0 : 1;
    const bool fromFar =
        horizontal ? fillOrigin == FillOrigin::Right : fillOrigin == FillOrigin::Top;
    // A 200 wide rectangle at 0.25 keeps 50 units, measured from the right edge when the origin is
    // Right.
    const float length = (r.max[axis] - r.min[axis]) * amount;
    if (fromFar)
      part.min[axis] = r.max[axis] - length;
    else
      part.max[axis] = r.min[axis] + length;
    return {part.min, {part.max.x, part.min.y}, part.max, {part.min.x, part.max.y}};
  }
  // Swept in the unit square, so corners sit every quarter turn from 45 degrees on.
  const Vec2 from = OriginDirection(fillOrigin);
  // With y pointing up, positive angles turn counterclockwise.
  const float sign = fillClockwise ? -1.f : 1.f;
  const float sweep = amount * 2 * kPi;
  const Vec2 centre = r.center(), half = r.size() * 0.5f;
  std::vector<Vec2> fan{centre, centre + SquareEdge(from, 0) * half};
  // Each corner passed needs its own point, or the fan would cut it off. Clockwise from Bottom at
  // 0.5, the sweep is 180 degrees: corners at 45 and 135 degrees, (-1, -1) and (-1, 1), then the
  // end point (0, 1).
  for (float corner = kPi / 4; corner < sweep; corner += kPi / 2)
    fan.push_back(centre + SquareEdge(from, sign * corner) * half);
  fan.push_back(centre + SquareEdge(from, sign * sweep) * half);
  return fan;
}

}  // namespace sf
