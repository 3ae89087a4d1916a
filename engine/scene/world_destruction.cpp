/*
 * Frees objects and components in two steps: Destroy only marks and queues, and ProcessDestroys
 * later empties both queues. For an object, DestroyNow runs the disable hooks, then the destroy
 * hooks while the tree is still linked, and only then unlinks it and lets FreeTree release the
 * memory.
 */
#include <algorithm>

#include "engine/scene/world.h"

namespace sf {

void World::Destroy(GameObject& go) {
  if (go.destroyQueued_) return;
  go.destroyQueued_ = true;
  destroyQueue_.emplace_back(&go);
}

void World::Destroy(Component& c) {
  if (c.destroyQueued_) return;
  c.destroyQueued_ = true;
  componentDestroyQueue_.emplace_back(&c);
}

void World::ProcessDestroys() {
  while (!destroyQueue_.empty() || !componentDestroyQueue_.empty()) {
    // Moved out because a destroy hook may queue more while this batch runs; the outer loop picks
    // those up. The weak references skip entries already freed, such as a child whose parent went
    // first.
    auto components = std::move(componentDestroyQueue_);
    componentDestroyQueue_.clear();
    for (auto& ref : components)
      if (Component* c = ref.Get()) DestroyComponentNow(*c);
    auto objects = std::move(destroyQueue_);
    destroyQueue_.clear();
    for (auto& ref : objects)
      if (GameObject* go = ref.Get()) DestroyNow(*go);
  }
}

void World::CallOnDestroy(GameObject& go) {
  for (size_t i = 0; i < go.components_.size(); ++i) {
    Component& c = *go.components_[i];
    if (c.awoken_) c.OnDestroy();
  }
  for (size_t i = 0; i < go.transform_.children_.size(); ++i)
    CallOnDestroy(go.transform_.children_[i]->gameObject());
}

void World::DestroyNow(GameObject& go) {
  if (go.activeInHierarchy_) {
    SetHierarchyActive(go, false);
    Deactivate(go);
  }
  CallOnDestroy(go);
  Transform& t = go.transform_;
  if (t.parent_)
    std::erase(t.parent_->children_, &t);
  else
    std::erase(go.scene_->roots_, &go);
  t.parent_ = nullptr;
  FreeTree(go);
}

void World::FreeTree(GameObject& go) {
  auto children = go.transform_.children_;
  for (Transform* c : children) FreeTree(c->gameObject());
  for (auto& c : go.components_) {
    for (RecordId id : std::vector<RecordId>(c->records_)) scheduler_.Stop(id);
    UnregisterHooks(*c);
    registry_.Remove(c->typePlace_);
  }
  go.components_.clear();
  // Read after the children are freed, since their removal may have moved this object. The last
  // object fills the gap: with five objects, freeing slot 1 puts the one from slot 4 there and
  // corrects its slot_.
  const size_t slot = go.slot_;
  if (slot != objects_.size() - 1) {
    objects_[slot] = std::move(objects_.back());
    objects_[slot]->slot_ = slot;
  }
  objects_.pop_back();  // frees go
}

void World::DestroyComponentNow(Component& c) {
  GameObject& go = *c.gameObject_;
  DisableComponent(c);
  if (c.awoken_) c.OnDestroy();
  for (RecordId id : std::vector<RecordId>(c.records_)) scheduler_.Stop(id);
  UnregisterHooks(c);
  registry_.Remove(c.typePlace_);
  auto it = std::find_if(go.components_.begin(), go.components_.end(),
                         [&](auto& p) { return p.get() == &c; });
  if (it != go.components_.end()) go.components_.erase(it);
}

}  // namespace sf
