#pragma once
#include <array>
#include <bit>
#include <cstdint>
#include <span>
#include <vector>

#include "engine/core/check.h"
#include "engine/core/math.h"
#include "engine/core/spatial_grid.h"
#include "engine/physics/collision_layers.h"

class btTransform;

namespace sf {

class Collider;
class GameObject;
struct ColliderNative;

// Where every solid collider of the world is, packed per layer in grids of the x-z plane and
// rebuilt once a physics step from the Transforms, for sphere queries by the thousand (unit
// detection). Triggers and triangle meshes are left out; spheres, capsules and boxes are
// exact, other convex hulls count as their bounding box.
class ProximityIndex {
 public:
  // Calls fn(collider, handle) for each collider on a layer in mask whose volume overlaps the
  // sphere (touching is not overlapping), as of the last rebuild, in no set order. A handle
  // stays the same while its collider stays registered.
  template <class F>
  void ForEachNear(Vec3 point, float radius, uint32_t mask, F&& fn) const {
    ForEachHandleNear(point, radius, mask, [&](uint32_t h, float) { fn(*colliders_[h], h); });
  }
  // The same by handle, with how far the point is from the volume: fn(handle, clearance).
  template <class F>
  void ForEachHandleNear(Vec3 point, float radius, uint32_t mask, F&& fn) const;

  // Reads the poses of colliders (the physics world's registered ones).
  void Rebuild(std::span<Collider* const> colliders);
  // Reads the poses of these colliders again and keeps the others as they were placed.
  void Refresh(std::span<Collider* const> colliders);
  // Places a solid collider (n its Bullet side) at its pose; queries see it once the index is
  // next rebuilt or refreshed.
  void Place(Collider& c, ColliderNative& n, const btTransform& pose);
  // Sorts what the last rebuild read into the grids that the queries above walk; kept until
  // the next rebuild.
  void BuildGrids();
  // Lets go of a collider that leaves the physics world.
  void Forget(Collider& c);

  // What a handle names; a free handle has serial 0.
  Collider* collider(uint32_t handle) const { return colliders_[handle]; }
  uint64_t serial(uint32_t handle) const { return serials_[handle]; }
  const GameObject* object(uint32_t handle) const { return objects_[handle]; }
  // Grows whenever the handle is let go, so a stale (handle, generation) pair shows.
  uint32_t generation(uint32_t handle) const { return generations_[handle]; }
  bool Holds(uint32_t handle, uint32_t generation) const {
    return handle < generations_.size() && generations_[handle] == generation;
  }
  size_t handleCount() const { return serials_.size(); }

  // What a grid cell holds of a collider: a capsule about (x, y, z) with half axis h (a
  // sphere when h is zero), or a box, whose volume is kept apart (invLength2 < 0).
  struct Packed {
    float x, z, y;
    float hx, hy, hz;
    float radius;
    float invLength2;  // 1 / |h|², 0 for a sphere
    uint32_t handle;
  };
  struct Box {
    Vec3 centre{0};
    Quat rotation{1, 0, 0, 0};
    Vec3 half{0};
  };
  // A handle's volume as of the last rebuild.
  struct Placed {
    Packed packed{};
    int8_t layer = -1;
    bool present = false;
    bool large = false;            // tested by every query, not kept in a grid
    float flatReach = 0;           // from its centre across the x-z plane
    Quat boxRotation{1, 0, 0, 0};  // a box's, for its drift
    Vec3 boxHalf{0};
  };
  const Placed& placed(uint32_t handle) const { return placed_[handle]; }
  // How far any point of the handle's surface may have moved since it was `then`; infinite
  // when it came, went, or changed layer or kind.
  float Drift(uint32_t handle, const Placed& then) const;
  // How far the point is from the handle's volume (present at the last rebuild): below 0
  // inside a sphere or capsule, 0 inside a box. A sphere about the point overlaps the volume
  // when its radius is larger. It moves no more than the point and Drift.
  float Clearance(uint32_t handle, Vec3 point) const {
    return Clearance(placed_[handle].packed, point);
  }
  // Whether a sphere overlaps the handle's volume: Clearance below its radius, but for
  // rounding, and without a square root.
  bool Overlaps(uint32_t handle, Vec3 point, float radius) const {
    const Packed& p = placed_[handle].packed;
    const float reach = radius + p.radius;
    return glm::length2(Gap(p, point)) < reach * reach;
  }

 private:
  // Volumes wider than this are few (floors, walls): every query tests them one by one.
  static constexpr float kLargeReach = 4;
  static constexpr float kCell = 4;

  uint32_t HandleOf(Collider& c, ColliderNative& n);
  void Read(Collider& c);
  // From the nearest point of the volume's core (the capsule's axis, or the box) to the
  // point; a box's in its own frame.
  Vec3 Gap(const Packed& p, Vec3 point) const {
    if (p.invLength2 < 0) {
      const Box& b = boxes_[p.handle];
      const Vec3 local = glm::inverse(b.rotation) * (point - b.centre);
      return local - glm::clamp(local, -b.half, b.half);
    }
    const Vec3 d(point.x - p.x, point.y - p.y, point.z - p.z);
    const Vec3 h(p.hx, p.hy, p.hz);
    const float t = glm::clamp(glm::dot(d, h) * p.invLength2, -1.0f, 1.0f);
    return d - h * t;
  }
  float Clearance(const Packed& p, Vec3 point) const {
    return glm::length(Gap(p, point)) - p.radius;  // a box's radius is 0
  }

  std::vector<Collider*> colliders_;  // by handle
  std::vector<uint64_t> serials_;
  std::vector<uint32_t> generations_;
  std::vector<const GameObject*> objects_;
  std::vector<Placed> placed_;
  std::vector<Box> boxes_;  // of the handles that are boxes
  std::vector<uint32_t> free_;
  bool gridsBuilt_ = false;
  uint32_t layersPresent_ = 0;
  std::array<SpatialGrid<Packed>, CollisionLayers::kCount> grids_;
  std::array<std::vector<Packed>, CollisionLayers::kCount> staged_;
  std::array<float, CollisionLayers::kCount> maxReach_{};  // across the x-z plane, per layer
  std::vector<std::pair<Packed, int>> large_;              // with its layer
};

template <class F>
void ProximityIndex::ForEachHandleNear(Vec3 point, float radius, uint32_t mask, F&& fn) const {
  SF_CHECK(gridsBuilt_, "The proximity index was queried before its grids were built");
  auto visit = [&](const Packed& p) {
    const float clearance = Clearance(p, point);
    if (clearance < radius) fn(p.handle, clearance);
  };
  for (uint32_t bits = mask & layersPresent_; bits; bits &= bits - 1) {
    const int layer = std::countr_zero(bits);
    grids_[layer].ForEachNear(point.x, point.z, radius + maxReach_[layer],
                              [&](const Packed& p, float, float, float) { visit(p); });
  }
  for (const auto& [p, layer] : large_)
    if (mask >> layer & 1) visit(p);
}

}  // namespace sf
