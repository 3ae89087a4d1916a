#pragma once
#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/core/math.h"

namespace sf {

class GameObject;

// An object's place in the hierarchy. World values are cached and recomputed lazily: a cache
// holds while the change stamps along the chain to the root are those it was made from, so a
// move marks only the node that moved, however many nodes hang below it.
class Transform {
 public:
  explicit Transform(GameObject& owner);
  Transform(const Transform&) = delete;
  Transform& operator=(const Transform&) = delete;

  // About the leading bytes, the world pose and the local values, that a pass over thousands
  // of Transforms asks for ahead.
  static constexpr size_t kHotBytes = 192;
  // The leading bytes up to the local values: the stamps, the world pose and the layer.
  static constexpr size_t kPoseBytes = 128;

  GameObject& gameObject() const { return owner_; }
  // The object's layer, kept beside the pose for the passes that read both.
  int layer() const { return layer_; }

  Vec3 localPosition() const { return localPosition_; }
  Quat localRotation() const { return localRotation_; }
  Vec3 localScale() const { return localScale_; }
  Vec3 localEulerAngles() const { return EulerAngles(localRotation_); }
  void SetLocalPosition(Vec3 p);
  void SetLocalRotation(Quat r);
  void SetLocalScale(Vec3 s);
  void SetLocalEulerAngles(Vec3 deg) { SetLocalRotation(Euler(deg)); }

  Vec3 position() const {
    Refresh();
    return Vec3(world_[3]);
  }
  Quat rotation() const {
    Refresh();
    return worldRotation_;
  }
  Vec3 eulerAngles() const { return EulerAngles(rotation()); }
  // The product of the local scales up the chain.
  Vec3 lossyScale() const {
    Refresh();
    return lossyScale_;
  }
  void SetPosition(Vec3 p);
  void SetRotation(Quat r);
  void SetEulerAngles(Vec3 deg) { SetRotation(Euler(deg)); }
  void SetPositionAndRotation(Vec3 p, Quat r);

  Vec3 forward() const { return rotation() * kForward; }
  Vec3 right() const { return rotation() * kRight; }
  Vec3 up() const { return rotation() * kUp; }
  void SetForward(Vec3 f) { SetRotation(LookRotation(f, kUp)); }

  const Mat4& localToWorldMatrix() const {
    Refresh();
    return world_;
  }
  // Kept until the pose changes, so that objects placed under a parent that stays (pooled
  // units under their pool) invert nothing.
  const Mat4& worldToLocalMatrix() const;
  Vec3 TransformPoint(Vec3 p) const { return Vec3(localToWorldMatrix() * Vec4(p, 1)); }
  Vec3 InverseTransformPoint(Vec3 p) const { return Vec3(worldToLocalMatrix() * Vec4(p, 1)); }
  Vec3 TransformDirection(Vec3 d) const { return rotation() * d; }
  Vec3 InverseTransformDirection(Vec3 d) const { return glm::inverse(rotation()) * d; }
  Vec3 TransformVector(Vec3 v) const { return Vec3(localToWorldMatrix() * Vec4(v, 0)); }

  void LookAt(Vec3 worldPosition, Vec3 worldUp = kUp);
  void LookAt(const Transform& target, Vec3 worldUp = kUp) { LookAt(target.position(), worldUp); }
  // Moves by delta along the object's own axes (selfSpace) or the world's.
  void Translate(Vec3 delta, bool selfSpace = true);
  void Rotate(Vec3 eulerDeg, bool selfSpace = true);

  Transform* parent() const { return parent_; }
  Transform& root();
  // Keeps the world pose when worldPositionStays, else keeps the local values.
  void SetParent(Transform* newParent, bool worldPositionStays = true);
  size_t childCount() const { return children_.size(); }
  Transform& GetChild(size_t i) const { return *children_[i]; }
  const std::vector<Transform*>& children() const { return children_; }
  // A descendant by a '/'-separated path of names, or null.
  Transform* Find(std::string_view path) const;
  bool IsChildOf(const Transform& ancestor) const;
  // Grows whenever the world pose or scale may have changed (this node's values, an
  // ancestor's, or the parent), and when its object changes layer: equal stamps mean nothing
  // moved in between.
  uint64_t changeStamp() const {
    uint64_t stamp = changeStamp_;
    for (const Transform* p = parent_; p; p = p->parent_)
      stamp = stamp > p->changeStamp_ ? stamp : p->changeStamp_;
    return stamp;
  }
  // This node's own part of changeStamp(): it grows when its local values, its parent or its
  // object's layer change, not when an ancestor moves.
  uint64_t ownChangeStamp() const { return changeStamp_; }
  // The highest stamp given so far, in any world: while it stays, no Transform changed.
  static uint64_t latestStamp();
  size_t GetSiblingIndex() const;
  void SetSiblingIndex(size_t index);

 private:
  friend class World;
  friend class GameObject;
  void MarkDirty();
  void Refresh() const {
    if (worldStamp_ != changeStamp()) UpdateWorld();
  }
  void UpdateWorld() const;

  // What reading a world pose touches comes first, together, then the local values.
  GameObject& owner_;
  Transform* parent_ = nullptr;
  uint64_t changeStamp_ = 0;
  mutable uint64_t worldStamp_ = 0;  // changeStamp() when world_ was made
  mutable Mat4 world_{1};
  mutable Quat worldRotation_{1, 0, 0, 0};
  mutable Vec3 lossyScale_{1};
  int layer_ = 0;  // set by GameObject::SetLayer
  Vec3 localPosition_{0};
  Quat localRotation_{1, 0, 0, 0};
  Vec3 localScale_{1};
  mutable bool inverseStale_ = true;
  std::vector<Transform*> children_;
  mutable Mat4 inverse_{1};
};

}  // namespace sf
