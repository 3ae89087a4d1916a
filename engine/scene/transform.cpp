/*
 * Treats the local values as the source and derives the world matrix, rotation and scale from them
 * on demand. Setters store local values and take a new stamp from one counter; the next read sees
 * that the highest stamp up the chain differs from the one its cache was made with, and calls
 * UpdateWorld, which brings the parent up to date first. World-space setters convert into the
 * parent's space and end in the local ones.
 */
#include "engine/scene/transform.h"

#include <algorithm>
#include <glm/gtc/matrix_inverse.hpp>

#include "engine/scene/game_object.h"
#include "engine/scene/world.h"

namespace sf {

namespace {
uint64_t lastChangeStamp = 0;  // one sequence for every world: stamps only need to grow
}  // namespace

// The stamp is at least 1 while worldStamp_ starts at 0, so the first read computes the pose.
Transform::Transform(GameObject& owner) : owner_(owner), changeStamp_(++lastChangeStamp) {}

void Transform::MarkDirty() { changeStamp_ = ++lastChangeStamp; }

uint64_t Transform::latestStamp() { return lastChangeStamp; }

void Transform::UpdateWorld() const {
  // Translation * rotation * scale, composed without multiplying whole matrices.
  Mat4 local = glm::mat4_cast(localRotation_);
  // Scaling the columns equals multiplying by a scale matrix on the right, so scale applies before
  // rotation.
  local[0] *= localScale_.x;
  local[1] *= localScale_.y;
  local[2] *= localScale_.z;
  local[3] = Vec4(localPosition_, 1);
  if (parent_) {
    // Both are affine: the bottom row stays (0, 0, 0, 1) and needs no products.
    const Mat4& up = parent_->localToWorldMatrix();
    for (int col = 0; col < 3; ++col)
      world_[col] = up[0] * local[col].x + up[1] * local[col].y + up[2] * local[col].z;
    world_[3] = up[0] * local[3].x + up[1] * local[3].y + up[2] * local[3].z + up[3];
    // The parent's cached fields can be read directly, as localToWorldMatrix() above has just
    // refreshed them.
    worldRotation_ = glm::normalize(parent_->worldRotation_ * localRotation_);
    lossyScale_ = parent_->lossyScale_ * localScale_;
    // Matches what changeStamp() finds by walking the chain: own stamp 7 under a parent at 9 gives
    // 9.
    worldStamp_ = std::max(changeStamp_, parent_->worldStamp_);
  } else {
    world_ = local;
    worldRotation_ = localRotation_;
    lossyScale_ = localScale_;
    worldStamp_ = changeStamp_;
  }
  inverseStale_ = true;
}

void Transform::SetLocalPosition(Vec3 p) {
  localPosition_ = p;
  MarkDirty();
}
void Transform::SetLocalRotation(Quat r) {
  localRotation_ = glm::normalize(r);
  MarkDirty();
}
void Transform::SetLocalScale(Vec3 s) {
  localScale_ = s;
  MarkDirty();
}

const Mat4& Transform::worldToLocalMatrix() const {
  // Must come before the test below, since a refresh here can set inverseStale_.
  const Mat4& world = localToWorldMatrix();
  if (inverseStale_) {
    inverse_ = glm::affineInverse(world);
    inverseStale_ = false;
  }
  return inverse_;
}

void Transform::SetPosition(Vec3 p) {
  SetLocalPosition(parent_ ? parent_->InverseTransformPoint(p) : p);
}
void Transform::SetRotation(Quat r) {
  // World rotation is parent * local, so the parent's part is undone on the left: 120 degrees
  // under a parent at 90 about the same axis leaves 30.
  SetLocalRotation(parent_ ? glm::inverse(parent_->rotation()) * r : r);
}
void Transform::SetPositionAndRotation(Vec3 p, Quat r) {
  SetPosition(p);
  SetRotation(r);
}

void Transform::LookAt(Vec3 worldPosition, Vec3 worldUp) {
  const Vec3 dir = worldPosition - position();
  // The length is squared, so this means closer than 1e-6, where no usable direction exists; the
  // rotation is kept.
  if (glm::length2(dir) < 1e-12f) return;
  SetRotation(LookRotation(dir, worldUp));
}

// In self space delta is only rotated, so the object's scale does not stretch the distance.
void Transform::Translate(Vec3 delta, bool selfSpace) {
  SetPosition(position() + (selfSpace ? TransformDirection(delta) : delta));
}

void Transform::Rotate(Vec3 eulerDeg, bool selfSpace) {
  const Quat q = Euler(eulerDeg);
  // Multiplying on the right turns about the object's own axes, on the left about the world's.
  if (selfSpace)
    SetLocalRotation(localRotation_ * q);
  else
    SetRotation(q * rotation());
}

Transform& Transform::root() {
  Transform* t = this;
  while (t->parent_) t = t->parent_;
  return *t;
}

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
  if (newParent == parent_) return;
  for (Transform* p = newParent; p; p = p->parent_)
    if (p == this) return;  // never under one's own descendant
  // Read while the old parent is still linked, since the world pose depends on the chain.
  const Vec3 pos = position();
  const Quat rot = rotation();
  const Vec3 scale = lossyScale();
  owner_.world().Reparent(owner_, newParent ? &newParent->gameObject() : nullptr);
  if (worldPositionStays) {
    localPosition_ = parent_ ? parent_->InverseTransformPoint(pos) : pos;
    localRotation_ = parent_ ? glm::normalize(glm::inverse(parent_->rotation()) * rot) : rot;
    // A world scale of 6 under a parent scaled by 2 becomes a local 3.
    localScale_ = parent_ ? scale / parent_->lossyScale() : scale;
  }
  // Needed even when the local values stay: with own stamp 12, moving from a parent at 5 to one at
  // 8 leaves the highest at 12, and the old cache would pass as current.
  MarkDirty();
}

// Follows the first child with each name and never backtracks to a later namesake. An empty path
// gives this Transform.
Transform* Transform::Find(std::string_view path) const {
  const Transform* t = this;
  while (!path.empty()) {
    const size_t slash = path.find('/');
    const std::string_view name = path.substr(0, slash);
    const Transform* next = nullptr;
    for (Transform* c : t->children_)
      if (c->owner_.name() == name) {
        next = c;
        break;
      }
    if (!next) return nullptr;
    t = next;
    path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
  }
  return const_cast<Transform*>(t);
}

// The walk starts at this, so a Transform counts as a child of itself.
bool Transform::IsChildOf(const Transform& ancestor) const {
  for (const Transform* t = this; t; t = t->parent_)
    if (t == &ancestor) return true;
  return false;
}

size_t Transform::GetSiblingIndex() const {
  if (!parent_) return owner_.world().RootIndex(owner_);
  return static_cast<size_t>(std::find(parent_->children_.begin(), parent_->children_.end(), this) -
                             parent_->children_.begin());
}

void Transform::SetSiblingIndex(size_t index) {
  if (!parent_) return;
  auto& v = parent_->children_;
  std::erase(v, this);
  // The index counts places after the removal and is clamped: in A, B, C, moving A to 5 inserts at
  // 2 and gives B, C, A.
  v.insert(v.begin() + static_cast<long>(std::min(index, v.size())), this);
}

}  // namespace sf
