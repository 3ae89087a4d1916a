/*
 * Stateless rotation, vector and angle helpers. Euler multiplies three AngleAxis turns, the
 * rightmost applied first, and EulerAngles undoes that product by reading terms of its matrix.
 */
#include "engine/core/math.h"

#include <algorithm>
#include <cmath>

namespace sf {

Quat AngleAxis(float deg, Vec3 axis) {
  return glm::angleAxis(glm::radians(deg), glm::normalize(axis));
}

Quat Euler(float xDeg, float yDeg, float zDeg) {
  return AngleAxis(yDeg, kUp) * AngleAxis(xDeg, kRight) * AngleAxis(zDeg, kForward);
}

static float Wrap360(float deg) {
  float w = std::fmod(deg, 360.0f);
  // fmod keeps the sign, so -90 becomes 270 here. A tiny negative such as -1e-9 rounds to exactly
  // 360, which the return folds to 0.
  if (w < 0) w += 360.0f;
  return w >= 360.0f ? 0.0f : w;
}

Vec3 EulerAngles(const Quat& q) {
  const Mat3 m = glm::mat3_cast(glm::normalize(q));  // m[col][row]
  // In Euler's order the forward column is (sin y cos x, -sin x, cos y cos x); the clamp keeps
  // rounding from turning asin into NaN.
  const float sx = std::clamp(-m[2][1], -1.0f, 1.0f);
  const float x = std::asin(sx);
  float y, z;
  if (std::abs(sx) < 0.99999f) {
    y = std::atan2(m[2][0], m[2][2]);
    z = std::atan2(m[0][1], m[1][1]);
  } else {  // gimbal lock: fold z into y
    y = std::atan2(-m[0][2], m[0][0]);
    z = 0;
  }
  return {Wrap360(glm::degrees(x)), Wrap360(glm::degrees(y)), Wrap360(glm::degrees(z))};
}

Quat LookRotation(Vec3 forward, Vec3 up) {
  if (glm::length2(forward) < 1e-12f) return kIdentity;
  const Vec3 f = glm::normalize(forward);
  Vec3 r = glm::cross(up, f);
  // An up parallel to f leaves no right vector; world up replaces it, or world forward when f is
  // itself steep.
  if (glm::length2(r) < 1e-12f) r = glm::cross(std::abs(f.y) < 0.9f ? kUp : kForward, f);
  r = glm::normalize(r);
  const Vec3 u = glm::cross(f, r);
  return glm::normalize(glm::quat_cast(Mat3(r, u, f)));
}

float MoveTowards(float current, float target, float maxDelta) {
  if (std::abs(target - current) <= maxDelta) return target;
  return current + (target > current ? maxDelta : -maxDelta);
}

Vec3 MoveTowards(Vec3 current, Vec3 target, float maxDelta) {
  const Vec3 d = target - current;
  const float len = glm::length(d);
  if (len <= maxDelta || len == 0.0f) return target;
  return current + d / len * maxDelta;
}

float DeltaAngle(float from, float to) {
  // From 350 to 10 the remainder is -340, which becomes 20.
  float d = std::fmod(to - from, 360.0f);
  if (d > 180.0f) d -= 360.0f;
  if (d <= -180.0f) d += 360.0f;
  return d;
}

float Angle(Vec3 a, Vec3 b) {
  const float denom = std::sqrt(glm::length2(a) * glm::length2(b));
  if (denom < 1e-15f) return 0;
  return glm::degrees(std::acos(std::clamp(glm::dot(a, b) / denom, -1.0f, 1.0f)));
}

Quat Slerp(const Quat& a, const Quat& b, float t) { return glm::slerp(a, b, Clamp01(t)); }

Quat RotateTowards(const Quat& from, const Quat& to, float maxDegrees) {
  // q and -q are the same rotation, so the sign is dropped to measure the shorter turn.
  const float dot = std::min(std::abs(glm::dot(from, to)), 1.0f);
  const float angle = glm::degrees(2.0f * std::acos(dot));
  if (angle <= maxDegrees || angle < 1e-4f) return to;
  return glm::slerp(from, to, maxDegrees / angle);
}

}  // namespace sf
