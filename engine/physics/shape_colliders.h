#pragma once
#include <vector>

#include "engine/physics/collider.h"

namespace sf {

class BoxCollider : public Collider {
 public:
  // Full edge lengths in local units.
  Vec3 size() const { return size_; }
  void SetSize(Vec3 size);

 private:
  std::unique_ptr<NativeShape> BuildShape(Vec3 scale) const override;
  Vec3 size_{1};
};

class SphereCollider : public Collider {
 public:
  float radius() const { return radius_; }
  void SetRadius(float radius);

 private:
  std::unique_ptr<NativeShape> BuildShape(Vec3 scale) const override;
  float radius_ = 0.5f;
};

enum class Axis { X, Y, Z };

class CapsuleCollider : public Collider {
 public:
  float radius() const { return radius_; }
  void SetRadius(float radius);
  // End to end, caps included; a height below twice the radius gives a sphere.
  float height() const { return height_; }
  void SetHeight(float height);
  Axis direction() const { return direction_; }
  void SetDirection(Axis axis);

 private:
  std::unique_ptr<NativeShape> BuildShape(Vec3 scale) const override;
  float radius_ = 0.5f;
  float height_ = 2;
  Axis direction_ = Axis::Y;
};

// An upright capsule for units and ragdoll parts. It counts as a body for trigger
// contacts even without a Rigidbody.
class CharacterController : public Collider {
 public:
  float radius() const { return radius_; }
  void SetRadius(float radius);
  float height() const { return height_; }
  void SetHeight(float height);

 private:
  std::unique_ptr<NativeShape> BuildShape(Vec3 scale) const override;
  bool CountsAsBody() const override { return true; }
  float radius_ = 0.5f;
  float height_ = 2;
};

// The convex hull of a point cloud, for moving pieces such as tower parts and wrecks.
class ConvexHullCollider : public Collider {
 public:
  const std::vector<Vec3>& points() const { return points_; }
  void SetPoints(std::vector<Vec3> points);

 private:
  std::unique_ptr<NativeShape> BuildShape(Vec3 scale) const override;
  std::vector<Vec3> points_;
};

// Static level geometry as triangles (three indices each). Never a trigger, never moved
// by a body: below a Rigidbody it still stays where its Transform puts it.
class MeshCollider : public Collider {
 public:
  // Bad data (index count not a multiple of 3, an index past the vertices) is logged and
  // leaves the collider without triangles.
  void SetMesh(std::vector<Vec3> vertices, std::vector<uint32_t> indices);
  size_t triangleCount() const { return indices_.size() / 3; }

 private:
  std::unique_ptr<NativeShape> BuildShape(Vec3 scale) const override;
  bool StaticOnly() const override { return true; }
  std::vector<Vec3> vertices_;
  std::vector<uint32_t> indices_;
};

}  // namespace sf
