/*
 * Turns changes in an object's hierarchy activity into Awake, OnEnable and OnDisable calls.
 * SetHierarchyActive first updates the flags of the subtree without running a hook; Activate or
 * Deactivate then walks it and calls the hooks. Since a hook may flip the flags again, the walks
 * recheck them as they go.
 */
#include "engine/scene/world.h"

namespace sf {

void World::SetHierarchyActive(GameObject& go, bool active) {
  go.activeInHierarchy_ = active;
  for (auto& c : go.components_) c->objectActive_ = active;
  for (Transform* child : go.transform_.children_) {
    GameObject& c = child->gameObject();
    const bool childActive = active && c.activeSelf_;
    if (c.activeInHierarchy_ != childActive) SetHierarchyActive(c, childActive);
  }
}

void World::EnableComponent(Component& c) {
  GameObject& go = *c.gameObject_;
  if (!c.awoken_) {
    c.awoken_ = true;
    c.Awake();
    // Awake runs even on a disabled component, and it may deactivate its object or queue the
    // component for destruction, in which case OnEnable is withheld.
    if (!go.activeInHierarchy_ || c.destroyQueued_) return;
  }
  if (!c.enabled_ || c.enableCalled_) return;
  c.enableCalled_ = true;
  RegisterHooks(c);
  if (!c.started_ && !c.startQueued_) {
    c.startQueued_ = true;
    pendingStart_.emplace_back(&c);
  }
  c.OnEnable();
}

void World::DisableComponent(Component& c) {
  // enableCalled_ pairs the hooks: OnDisable runs once per OnEnable, however often this is called.
  if (!c.enableCalled_) return;
  c.enableCalled_ = false;
  UnregisterHooks(c);
  c.OnDisable();
}

void World::Activate(GameObject& go) {
  if (go.constructing_) return;
  // Indexed because a hook may add components, which could invalidate an iterator.
  for (size_t i = 0; i < go.components_.size(); ++i) {
    if (!go.activeInHierarchy_) return;
    EnableComponent(*go.components_[i]);
  }
  for (size_t i = 0; i < go.transform_.children_.size(); ++i) {
    if (!go.activeInHierarchy_) return;
    GameObject& child = go.transform_.children_[i]->gameObject();
    if (child.activeInHierarchy_) Activate(child);
  }
}

void World::Deactivate(GameObject& go) {
  for (size_t i = 0; i < go.components_.size(); ++i) {
    if (go.activeInHierarchy_) return;  // reactivated by a hook
    Component& c = *go.components_[i];
    DisableComponent(c);
    c.StopAllRoutines();
  }
  for (size_t i = 0; i < go.transform_.children_.size(); ++i) {
    GameObject& child = go.transform_.children_[i]->gameObject();
    if (child.activeSelf_ && !child.activeInHierarchy_) Deactivate(child);
  }
}

void World::OnAttach(GameObject& go, Component& c, uint8_t hooks, const std::type_info& type) {
  c.hooks_ = hooks;
  registry_.Add(&c, type, c.typePlace_);
  if (go.constructing_ || !go.activeInHierarchy_) return;
  EnableComponent(c);
}

}  // namespace sf
