/*
 * Turns each collider's stored dimensions, points or triangles into a Bullet shape with the scale
 * baked in. Setters store the new value and then call ShapeChanged; BuildShape reads the stored
 * fields and hands over a NativeShape that owns what the Bullet shape needs. Box, sphere and
 * capsule lengths pass through Positive, so zero or non-finite input still gives a tiny volume,
 * while a hull without points or a mesh without indices gives null.
 */
#include "engine/physics/shape_colliders.h"

#include <algorithm>
#include <cmath>

#include "engine/core/log.h"
#include "engine/physics/bullet_bridge.h"
#include "engine/scene/game_object.h"

namespace sf {
namespace {

// Bullet degenerates on zero extents; a tenth of a millimetre is the smallest volume.
constexpr float kMinExtent = 1e-4f;

// Drops the sign, so -2 gives 2; NaN and infinity both fall back to the minimum.
float Positive(float v) {
  return std::isfinite(v) ? std::max(std::abs(v), kMinExtent) : kMinExtent;
}

std::unique_ptr<NativeShape> Wrap(std::unique_ptr<btCollisionShape> shape) {
  auto n = std::make_unique<NativeShape>();
  n->shape = std::move(shape);
  return n;
}

// Capsule of total length `height` (caps included) along `axis`.
std::unique_ptr<NativeShape> Capsule(float radius, float height, Axis axis, Vec3 scale) {
  const int a = static_cast<int>(axis);
  // The caps must stay round, so the larger of the two cross scales sets the radius. Radius 0.5
  // and height 2 along Y under scale (1, 3, 2) give r = 1 and cylinder = 6 - 2 = 4.
  const float across = std::max(scale[(a + 1) % 3], scale[(a + 2) % 3]);
  const float r = Positive(radius * across);
  // Bullet takes the length between the cap centres, so both caps come off the total; a negative
  // rest becomes 0, which leaves a sphere.
  const float cylinder = std::max(Positive(height * scale[a]) - 2 * r, 0.0f);
  switch (axis) {
    case Axis::X:
      return Wrap(std::make_unique<btCapsuleShapeX>(r, cylinder));
    case Axis::Y:
      return Wrap(std::make_unique<btCapsuleShape>(r, cylinder));
    case Axis::Z:
      return Wrap(std::make_unique<btCapsuleShapeZ>(r, cylinder));
  }
  return nullptr;
}

}  // namespace

void BoxCollider::SetSize(Vec3 size) {
  size_ = size;
  ShapeChanged();
}

std::unique_ptr<NativeShape> BoxCollider::BuildShape(Vec3 scale) const {
  const Vec3 s = size_ * scale;
  auto box = std::make_unique<btBoxShape>(
      btVector3(Positive(s.x) / 2, Positive(s.y) / 2, Positive(s.z) / 2));
  return Wrap(std::move(box));
}

void SphereCollider::SetRadius(float radius) {
  radius_ = radius;
  ShapeChanged();
}

std::unique_ptr<NativeShape> SphereCollider::BuildShape(Vec3 scale) const {
  // A sphere can't stretch by axis, so the largest scale wins: radius 0.5 under (1, 2, 4) becomes
  // 2.
  const float s = std::max({scale.x, scale.y, scale.z});
  return Wrap(std::make_unique<btSphereShape>(Positive(radius_ * s)));
}

void CapsuleCollider::SetRadius(float radius) {
  radius_ = radius;
  ShapeChanged();
}

void CapsuleCollider::SetHeight(float height) {
  height_ = height;
  ShapeChanged();
}

void CapsuleCollider::SetDirection(Axis axis) {
  direction_ = axis;
  ShapeChanged();
}

std::unique_ptr<NativeShape> CapsuleCollider::BuildShape(Vec3 scale) const {
  return Capsule(radius_, height_, direction_, scale);
}

void CharacterController::SetRadius(float radius) {
  radius_ = radius;
  ShapeChanged();
}

void CharacterController::SetHeight(float height) {
  height_ = height;
  ShapeChanged();
}

std::unique_ptr<NativeShape> CharacterController::BuildShape(Vec3 scale) const {
  return Capsule(radius_, height_, Axis::Y, scale);
}

void ConvexHullCollider::SetPoints(std::vector<Vec3> points) {
  points_ = std::move(points);
  ShapeChanged();
}

std::unique_ptr<NativeShape> ConvexHullCollider::BuildShape(Vec3 scale) const {
  if (points_.empty()) return nullptr;  // not set up yet: stays out of the world
  auto hull = std::make_unique<btConvexHullShape>();
  // Passing false puts off the bounds update for each point, so the single recalcLocalAabb after
  // the loop is required.
  for (const Vec3& p : points_) hull->addPoint(ToBt(p * scale), false);
  hull->recalcLocalAabb();
  hull->optimizeConvexHull();
  hull->setMargin(0.01f);  // the margin grows the hull outward: keep it to a centimetre
  return Wrap(std::move(hull));
}

void MeshCollider::SetMesh(std::vector<Vec3> vertices, std::vector<uint32_t> indices) {
  // Empty lists pass both checks, so they clear the mesh without an error.
  const bool whole = indices.size() % 3 == 0;
  const bool inRange =
      std::all_of(indices.begin(), indices.end(), [&](uint32_t i) { return i < vertices.size(); });
  if (!whole || !inRange) {
    Log::Error(
        "Mesh collider on \"{}\": {} indices for {} vertices do not form triangles; the mesh is "
        "left empty",
        gameObject().name(), indices.size(), vertices.size());
    vertices.clear();
    indices.clear();
  }
  vertices_ = std::move(vertices);
  indices_ = std::move(indices);
  ShapeChanged();
}

std::unique_ptr<NativeShape> MeshCollider::BuildShape(Vec3 scale) const {
  if (indices_.empty())
    return nullptr;  // not set up yet (or bad data, logged): stays out of the world
  auto n = std::make_unique<NativeShape>();
  // The index array made below keeps raw pointers into these two vectors: they live in the same
  // NativeShape and must not be resized afterwards.
  n->vertices.reserve(vertices_.size());
  for (const Vec3& v : vertices_) n->vertices.push_back(ToBt(v * scale));
  n->indices.assign(indices_.begin(), indices_.end());
  // SetMesh lets in only indices below the vertex count, so having indices means front() has a
  // vertex to return.
  n->mesh = std::make_unique<btTriangleIndexVertexArray>(
      static_cast<int>(n->indices.size() / 3), n->indices.data(), static_cast<int>(3 * sizeof(int)),
      static_cast<int>(n->vertices.size()), n->vertices.front().m_floats,
      static_cast<int>(sizeof(btVector3)));
  auto shape = std::make_unique<btBvhTriangleMeshShape>(n->mesh.get(), true);
  shape->setMargin(0);
  n->shape = std::move(shape);
  return n;
}

}  // namespace sf
