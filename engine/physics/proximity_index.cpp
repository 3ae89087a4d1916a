/*
 * Keeps a packed copy of the volume of each solid collider it is given, under a handle that
 * indexes several parallel arrays. Rebuild and Refresh go through Read and Place to write the
 * current volumes, and BuildGrids then sorts these into one grid per layer plus a list of large
 * ones. Refreshing marks the grids as out of date, so BuildGrids has to run again before the next
 * grid query. Drift compares a volume with an earlier copy of it, so that a caller can tell how
 * far an old result may be off.
 */
#include "engine/physics/proximity_index.h"

#include <cmath>
#include <limits>

#include "engine/physics/collider.h"
#include "engine/physics/physics_engine.h"

namespace sf {

// Returns the collider's handle, giving it one if needed. The number stored in the native side
// counts only while colliders_ still names this collider there, because Forget leaves it behind;
// handle is a reference, so a new number is stored at once.
uint32_t ProximityIndex::HandleOf(Collider& c, ColliderNative& n) {
  uint32_t& handle = n.indexHandle;
  if (handle < colliders_.size() && colliders_[handle] == &c) return handle;
  // All arrays grow together, so a handle valid in one is valid in the others.
  if (free_.empty()) {
    handle = static_cast<uint32_t>(colliders_.size());
    colliders_.emplace_back();
    serials_.emplace_back();
    generations_.emplace_back();
    objects_.emplace_back();
    placed_.emplace_back();
    boxes_.emplace_back();
  } else {
    // The generation is kept as Forget left it, so a pair saved under the previous owner does not
    // match the new one.
    handle = free_.back();
    free_.pop_back();
  }
  colliders_[handle] = &c;
  serials_[handle] = c.registrationSerial();
  objects_[handle] = &c.gameObject();
  return handle;
}

void ProximityIndex::Forget(Collider& c) {
  const ColliderNative* n = NativeOf(c);
  if (!n) return;
  const uint32_t handle = n->indexHandle;
  // A collider that was never placed, or is already forgotten, stops here; otherwise its handle
  // could enter free_ twice and be given to two colliders.
  if (handle >= colliders_.size() || colliders_[handle] != &c) return;
  colliders_[handle] = nullptr;
  serials_[handle] = 0;
  ++generations_[handle];
  placed_[handle].present = false;
  objects_[handle] = nullptr;
  free_.push_back(handle);
}

void ProximityIndex::Rebuild(std::span<Collider* const> colliders) {
  // Colliders missing from the span thus drop out of the index but keep their handles.
  for (Placed& placed : placed_) placed.present = false;
  Refresh(colliders);
}

void ProximityIndex::Refresh(std::span<Collider* const> colliders) {
  gridsBuilt_ = false;
  // No fetching ahead here: the physics step's pass over the colliders has brought them in.
  for (Collider* c : colliders) Read(*c);
}

void ProximityIndex::Read(Collider& c) {
  ColliderNative* n = NativeOf(c);
  if (c.isTrigger() || !n || !n->inWorld) return;
  // A standalone collider synced this step has its pose in Bullet already.
  const bool synced = n->standalone && c.transform().changeStamp() == n->syncedStamp;
  Place(c, *n, synced ? n->object->getWorldTransform() : ColliderPose(c));
}

void ProximityIndex::Place(Collider& c, ColliderNative& n, const btTransform& pose) {
  const ShapeOutline& shape = n.outline;
  // Returns before a handle is taken, so a shape without an outline does not use one up.
  if (shape.kind == ShapeOutline::Kind::None) return;
  const uint32_t handle = HandleOf(c, n);
  Packed p{};
  p.handle = handle;
  Vec3 centre = ToSf(pose.getOrigin());
  float reach = 0;
  float flatReach = -1;  // how far it reaches across the x-z plane, where less than reach
  if (shape.kind == ShapeOutline::Kind::Sphere) {
    p.radius = shape.radius;
    reach = p.radius;
  } else if (shape.kind == ShapeOutline::Kind::Capsule) {
    // The up axis in world space, scaled to half the core's length: unrotated, with axis 1 and
    // half height 0.5, it is (0, 0.5, 0).
    const Vec3 half = ToSf(pose.getBasis().getColumn(shape.upAxis) * shape.halfHeight);
    p.hx = half.x, p.hy = half.y, p.hz = half.z;
    p.radius = shape.radius;
    const float length2 = glm::length2(half);
    // With 0 here Gap finds the nearest core point at the centre, so a capsule without length acts
    // as a sphere and nothing is divided by zero.
    p.invLength2 = length2 > 0 ? 1 / length2 : 0;
    reach = shape.halfHeight + p.radius;
    // An upright capsule of half height 1 and radius 0.5 reaches 1.5 in all but only 0.5 across
    // the plane, which keeps grid searches narrow.
    flatReach = std::sqrt(half.x * half.x + half.z * half.z) + p.radius;
  } else {
    Box& box = boxes_[handle];
    centre = box.centre = ToSf(pose * ToBt(shape.boxCentre));
    box.half = shape.boxHalf;
    box.rotation = ToSf(pose.getRotation());
    // The negative value marks a box for Gap and Drift; the radius stays 0, so Clearance subtracts
    // nothing.
    p.invLength2 = -1;
    reach = glm::length(box.half);
  }
  p.x = centre.x, p.y = centre.y, p.z = centre.z;
  const int layer = n.layer;
  Placed& placed = placed_[handle];
  placed.packed = p;
  placed.layer = static_cast<int8_t>(layer);
  placed.present = true;
  placed.large = reach > kLargeReach;
  placed.flatReach = flatReach < 0 ? reach : flatReach;
  // Copied so that a saved Placed is enough for Drift, even after boxes_ has been overwritten.
  if (p.invLength2 < 0) {
    placed.boxRotation = boxes_[handle].rotation;
    placed.boxHalf = boxes_[handle].half;
  }
}

void ProximityIndex::BuildGrids() {
  if (gridsBuilt_) return;
  gridsBuilt_ = true;
  for (auto& staged : staged_) staged.clear();
  maxReach_.fill(0);
  large_.clear();
  layersPresent_ = 0;
  constexpr float kInf = std::numeric_limits<float>::infinity();
  Vec2 lo(kInf), hi(-kInf);
  for (const Placed& placed : placed_) {
    if (!placed.present) continue;
    const Packed& p = placed.packed;
    // Large volumes are kept out of the area and of maxReach_, so one floor does not widen each
    // search on its layer.
    if (placed.large) {
      large_.emplace_back(p, placed.layer);
      continue;
    }
    staged_[placed.layer].push_back(p);
    // Queries widen their search by this: a collider centred 4.5 away with flat reach 2 overlaps a
    // sphere of radius 3, and is found because the search goes out to 5.
    maxReach_[placed.layer] = std::max(maxReach_[placed.layer], placed.flatReach);
    layersPresent_ |= 1u << placed.layer;
    lo = glm::min(lo, Vec2(p.x, p.z));
    hi = glm::max(hi, Vec2(p.x, p.z));
  }
  // Each round clears the lowest set bit, so 0b1010 visits layers 1 and 3. A layer left out keeps
  // its old grid, which queries skip because its bit is not in layersPresent_.
  for (uint32_t bits = layersPresent_; bits; bits &= bits - 1) {
    const int layer = std::countr_zero(bits);
    grids_[layer].SetArea(lo, hi, kCell);
    grids_[layer].Build(staged_[layer]);
  }
}

ShapeOutline OutlineOf(const btCollisionShape& shape) {
  ShapeOutline o;
  btVector3 centre;
  btScalar radius = 0;
  shape.getBoundingSphere(centre, radius);
  // Measured from the shape's origin, which need not be the centre of its bounding sphere.
  o.reach = centre.length() + radius;
  switch (shape.getShapeType()) {
    case TRIANGLE_MESH_SHAPE_PROXYTYPE:
      break;
    case SPHERE_SHAPE_PROXYTYPE:
      o.kind = ShapeOutline::Kind::Sphere;
      o.radius = static_cast<const btSphereShape&>(shape).getRadius();
      break;
    case CAPSULE_SHAPE_PROXYTYPE: {
      const auto& capsule = static_cast<const btCapsuleShape&>(shape);
      o.kind = ShapeOutline::Kind::Capsule;
      o.upAxis = capsule.getUpAxis();
      o.radius = capsule.getRadius();
      o.halfHeight = capsule.getHalfHeight();
      break;
    }
    default: {
      // Boxes exactly; any other hull as its bounding box in its own frame.
      btVector3 lo, hi;
      // With the identity transform the bounds are in the shape's own frame: -1 to 3 along an axis
      // gives centre 1 and half size 2.
      shape.getAabb(btTransform::getIdentity(), lo, hi);
      o.kind = ShapeOutline::Kind::Box;
      o.boxCentre = ToSf((lo + hi) * 0.5f);
      o.boxHalf = ToSf((hi - lo) * 0.5f);
    }
  }
  return o;
}

float ProximityIndex::Drift(uint32_t handle, const Placed& then) const {
  constexpr float kInf = std::numeric_limits<float>::infinity();
  const Placed& now = placed_[handle];
  // No finite bound holds across such a change, and infinity makes any comparison with a tolerance
  // fail.
  if (now.present != then.present || now.layer != then.layer) return kInf;
  if (!now.present) return 0;
  const Packed &a = now.packed, &b = then.packed;
  const float moved = glm::length(Vec3(a.x - b.x, a.y - b.y, a.z - b.z));
  const bool box = a.invLength2 < 0;
  if (box != (b.invLength2 < 0)) return kInf;
  if (box) {
    // A point of the box at r from its centre moves by the centre's move, by at most
    // 2 sin(angle / 2) |r| as it turns, and by the change of size. For unit quaternions
    // sin(angle / 2) is at most the distance between them, of either sign.
    const Quat& q = now.boxRotation;
    const Quat& r = then.boxRotation;
    // q and -q are the same rotation, so the smaller distance counts. For a 60 degree turn it is
    // about 0.52, which bounds a corner 1 from the centre by 1.04; it really moves 1.
    const float apart = std::min(glm::length(Vec4(q.x - r.x, q.y - r.y, q.z - r.z, q.w - r.w)),
                                 glm::length(Vec4(q.x + r.x, q.y + r.y, q.z + r.z, q.w + r.w)));
    return moved + 2 * apart * glm::length(then.boxHalf) + glm::length(now.boxHalf - then.boxHalf);
  }
  // A capsule's ends move by its centre's move plus its half axis's.
  return moved + glm::length(Vec3(a.hx - b.hx, a.hy - b.hy, a.hz - b.hz)) +
         std::abs(a.radius - b.radius);
}

}  // namespace sf
