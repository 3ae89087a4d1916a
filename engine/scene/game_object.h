/*
 * Holds a named, tagged object with its Transform and the components it owns, and finds components
 * by type. Lookups try dynamic_cast on each component in the list, so T may be a base class or
 * interface as well as a concrete type. Searches through the hierarchy follow the Transform links,
 * upwards in a loop or downwards through VisitChildren. The lookup templates of Component are
 * defined here too, where GameObject is complete, and forward to the owning object.
 */
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/component.h"
#include "engine/scene/transform.h"

namespace sf {

class Scene;

class GameObject final : public Object {
 public:
  GameObject(World& world, Scene& scene, std::string name);
  ~GameObject() override;

  const std::string& name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }
  Transform& transform() { return transform_; }
  const Transform& transform() const { return transform_; }
  World& world() const { return world_; }
  Scene& scene() const { return *scene_; }

  bool activeSelf() const { return activeSelf_; }
  bool activeInHierarchy() const { return activeInHierarchy_; }
  void SetActive(bool active);
  int layer() const { return transform_.layer_; }
  // Marks the Transform too, so that what follows it sees the change.
  void SetLayer(int layer) {
    transform_.layer_ = layer;
    transform_.MarkDirty();
  }
  const std::string& tag() const { return tag_; }
  void SetTag(std::string tag) { tag_ = std::move(tag); }
  bool CompareTag(std::string_view tag) const { return tag_ == tag; }
  bool destroyQueued() const { return destroyQueued_; }

  template <class T, class... A>
  T& AddComponent(A&&... args);
  template <class T>
  T* GetComponent() const;
  template <class T>
  std::vector<T*> GetComponents() const;
  template <class T>
  T* GetComponentInParent(bool includeInactive = false) const;
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const;
  // Self first, then descendants in hierarchy order.
  template <class T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }
  // The hooks that the components attached so far override (HookBits), removed ones included.
  uint8_t componentHooks() const { return componentHooks_; }

 private:
  friend class World;
  friend class Transform;
  friend class Component;
  void AttachComponent(std::unique_ptr<Component> c, uint8_t hooks, const std::type_info& type);
  template <class T, class F>
  void VisitChildren(bool includeInactive, F&& f) const;

  Transform transform_;  // first: passes over thousands of objects read little else
  // A reference cannot be rebound, so an object belongs to one World for life, while scene_ is a
  // pointer that can change.
  World& world_;
  Scene* scene_;
  std::string name_;
  std::string tag_ = "Untagged";
  std::vector<std::unique_ptr<Component>> components_;
  bool activeSelf_ = true;
  // SetActive works this out as the object's own flag and the parent's activeInHierarchy_
  // together: activeSelf_ true under an inactive parent still gives false.
  bool activeInHierarchy_ = true;
  bool constructing_ = false;  // built by a template or scene: hooks wait for its end
  bool destroyQueued_ = false;
  uint8_t componentHooks_ = 0;
  size_t slot_ = 0;
};

template <class T, class... A>
T& GameObject::AddComponent(A&&... args) {
  static_assert(std::is_base_of_v<Component, T>);
  auto c = std::make_unique<T>(std::forward<A>(args)...);
  T& ref = *c;
  // HooksOf needs the concrete type, which the list of Component pointers no longer shows: a T
  // overriding Update and LateUpdate gives 1 | 4 = 5. The returned reference outlives the move
  // because the component itself stays at its heap address, even when components_ grows.
  AttachComponent(std::move(c), Component::HooksOf<T>(), typeid(T));
  return ref;
}

// Gives the first match in list order, or null when there is none.
template <class T>
T* GameObject::GetComponent() const {
  for (const auto& c : components_)
    if (auto* t = dynamic_cast<T*>(c.get())) return t;
  return nullptr;
}

template <class T>
std::vector<T*> GameObject::GetComponents() const {
  std::vector<T*> out;
  for (const auto& c : components_)
    if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
  return out;
}

// Starts at the object itself. An inactive object is passed over but does not end the search, as
// continue still steps to the parent.
template <class T>
T* GameObject::GetComponentInParent(bool includeInactive) const {
  for (const Transform* t = &transform_; t; t = t->parent()) {
    const GameObject& go = t->gameObject();
    if (!includeInactive && !go.activeInHierarchy_) continue;
    if (T* c = go.GetComponent<T>()) return c;
  }
  return nullptr;
}

// Visits the object before its children. Without includeInactive, an inactive object cuts off its
// whole subtree. The callback must not add, remove or reorder children, because the loop iterates
// the live list.
template <class T, class F>
void GameObject::VisitChildren(bool includeInactive, F&& f) const {
  if (!includeInactive && !activeInHierarchy_) return;
  f(*this);
  for (const Transform* child : transform_.children())
    child->gameObject().VisitChildren<T>(includeInactive, f);
}

template <class T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
  T* found = nullptr;
  VisitChildren<T>(includeInactive, [&](const GameObject& go) {
    // The visitor has no way to end the walk, so this test keeps the first match and spares later
    // objects the lookup.
    if (!found) found = go.GetComponent<T>();
  });
  return found;
}

template <class T>
std::vector<T*> GameObject::GetComponentsInChildren(bool includeInactive) const {
  std::vector<T*> out;
  VisitChildren<T>(includeInactive, [&](const GameObject& go) {
    // Takes all matches on an object, not just the first, so two on one object end up side by side
    // in the result.
    for (const auto& c : go.components_)
      if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
  });
  return out;
}

// These forwarders need gameObject_, which AttachComponent sets after construction, so a
// component's constructor must not call them.
template <class T>
T* Component::GetComponent() const {
  return gameObject_->GetComponent<T>();
}
template <class T>
T* Component::GetComponentInParent(bool includeInactive) const {
  return gameObject_->GetComponentInParent<T>(includeInactive);
}
template <class T>
T* Component::GetComponentInChildren(bool includeInactive) const {
  return gameObject_->GetComponentInChildren<T>(includeInactive);
}
template <class T>
std::vector<T*> Component::GetComponentsInChildren(bool includeInactive) const {
  return gameObject_->GetComponentsInChildren<T>(includeInactive);
}

}  // namespace sf
