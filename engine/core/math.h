#pragma once
// World frame: +y up, +z forward, +x to the right of +z seen from above. Angles are degrees.
#include <glm/glm.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>
#include <glm/gtx/norm.hpp>

namespace sf {

using Vec2 = glm::vec2;
using Vec3 = glm::vec3;
using Vec4 = glm::vec4;
using Quat = glm::quat;
using Mat3 = glm::mat3;
using Mat4 = glm::mat4;

inline constexpr Vec3 kUp{0, 1, 0};
inline constexpr Vec3 kForward{0, 0, 1};
inline constexpr Vec3 kRight{1, 0, 0};
inline const Quat kIdentity{1, 0, 0, 0};

// Rotation about z, then x, then y (degrees), the order the game's data assumes.
Quat Euler(float xDeg, float yDeg, float zDeg);
inline Quat Euler(Vec3 deg) { return Euler(deg.x, deg.y, deg.z); }
// Inverse of Euler: each angle in [0, 360).
Vec3 EulerAngles(const Quat& q);
// Rotation whose +z looks along forward with +y as close to up as possible.
Quat LookRotation(Vec3 forward, Vec3 up = kUp);
// The turn about the vertical that faces forward into the x-z direction (x, z) of unit length.
inline Quat YawRotation(Vec2 facing) {
  // Half the angle, from its cosine facing.y and sine facing.x, without trigonometry.
  const float w = 1 + facing.y;
  if (w < 1e-6f) return Quat(0, 0, 1, 0);
  return glm::normalize(Quat(w, 0, facing.x, 0));
}
Quat AngleAxis(float deg, Vec3 axis);

inline float Distance(Vec3 a, Vec3 b) { return glm::length(a - b); }
inline float Clamp01(float v) { return v < 0 ? 0 : (v > 1 ? 1 : v); }
inline float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }
inline Vec3 Lerp(Vec3 a, Vec3 b, float t) { return a + (b - a) * Clamp01(t); }
float MoveTowards(float current, float target, float maxDelta);
Vec3 MoveTowards(Vec3 current, Vec3 target, float maxDelta);
// Shortest signed difference between two angles in degrees, in (-180, 180].
float DeltaAngle(float from, float to);
// Angle between two vectors in degrees, in [0, 180].
float Angle(Vec3 a, Vec3 b);
Quat RotateTowards(const Quat& from, const Quat& to, float maxDegrees);
Quat Slerp(const Quat& a, const Quat& b, float t);

}  // namespace sf
