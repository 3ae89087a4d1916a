/*
 * Creates objects, builds templates and moves objects between parents and scenes. Inside a
 * construction CreateObject only records the new object, so its hooks wait; the outermost
 * EndConstruction then releases, injects and wakes the whole batch in separate passes. Parent,
 * child, root and scene links are changed together here, because destruction and lookup rely on
 * them agreeing.
 */
#include <algorithm>

#include "engine/core/check.h"
#include "engine/core/log.h"
#include "engine/inject/container.h"
#include "engine/scene/world.h"

namespace sf {

GameObject& World::CreateObject(std::string name, Transform* parent) {
  Scene& scene = parent ? parent->gameObject().scene() : *activeScene_;
  auto owned = std::make_unique<GameObject>(*this, scene, std::move(name));
  GameObject& go = *owned;
  go.slot_ = objects_.size();
  objects_.push_back(std::move(owned));
  if (parent) {
    go.transform_.parent_ = parent;
    parent->children_.push_back(&go.transform_);
    go.activeInHierarchy_ = parent->gameObject().activeInHierarchy_;
  } else {
    scene.roots_.push_back(&go);
  }
  if (constructionDepth_ > 0) {
    go.constructing_ = true;
    pendingConstruction_.push_back({&go, injectors_.back()});
  }
  return go;
}

void World::BeginConstruction(Container* injector) {
  ++constructionDepth_;
  // A null injector inherits the enclosing one, and a null entry is pushed too, so that each
  // EndConstruction has one to pop.
  injectors_.push_back(injector ? injector : (injectors_.empty() ? nullptr : injectors_.back()));
}

void World::EndConstruction() {
  injectors_.pop_back();
  if (--constructionDepth_ > 0) return;
  // Moved out because code run below may open a construction of its own, which fills the member
  // list again.
  auto pending = std::move(pendingConstruction_);
  pendingConstruction_.clear();
  // All objects are released before the first hook, so a hook that activates another object of the
  // batch is not ignored by Activate. Waking that object again below does no harm, as
  // EnableComponent checks awoken_ and enableCalled_.
  for (auto& p : pending)
    if (GameObject* go = p.object.Get()) go->constructing_ = false;
  for (auto& p : pending) {
    GameObject* go = p.object.Get();
    if (go && p.injector)
      for (auto& c : go->components_) p.injector->Inject(*c);
  }
  // Creation order is hierarchy order: wake each object's own components only.
  for (auto& p : pending) {
    GameObject* go = p.object.Get();
    if (!go) continue;
    for (size_t i = 0; i < go->components_.size(); ++i) {
      if (!go->activeInHierarchy_) break;
      EnableComponent(*go->components_[i]);
    }
  }
}

GameObject& World::Instantiate(const Template& tmpl, Transform* parent, Vec3 position,
                               Quat rotation, Container* injector) {
  Running running(this);
  BeginConstruction(injector);
  GameObject& root = CreateObject(tmpl.name, parent);
  try {
    tmpl.build(root);
  } catch (const std::exception& e) {
    SF_CHECK(false, "Template \"{}\" failed to build: {}", tmpl.name, e.what());
  }
  // Set before the hooks are released, so Awake already sees the final pose.
  root.transform_.SetPositionAndRotation(position, rotation);
  EndConstruction();
  return root;
}

GameObject* World::Instantiate(std::string_view templateName, Transform* parent, Vec3 position,
                               Quat rotation) {
  const Template* t = templates_.Find(templateName);
  if (!t) {
    Log::Error("Unknown template \"{}\"", templateName);
    return nullptr;
  }
  return &Instantiate(*t, parent, position, rotation);
}

void World::Reparent(GameObject& go, GameObject* newParent) {
  Transform& t = go.transform_;
  if (t.parent_)
    std::erase(t.parent_->children_, &t);
  else
    std::erase(go.scene_->roots_, &go);
  t.parent_ = newParent ? &newParent->transform_ : nullptr;
  if (newParent) {
    newParent->transform_.children_.push_back(&t);
    if (go.scene_ != newParent->scene_) {
      Scene* s = newParent->scene_;
      std::vector<GameObject*> stack{&go};
      while (!stack.empty()) {
        GameObject* g = stack.back();
        stack.pop_back();
        g->scene_ = s;
        for (Transform* c : g->transform_.children_) stack.push_back(&c->gameObject());
      }
    }
  } else {
    // A detached object stays in the scene it was in as a child.
    go.scene_->roots_.push_back(&go);
  }
  const bool before = go.activeInHierarchy_;
  // An active object moved under an inactive parent goes from true to false and gets its disable
  // hooks; if both values agree, no hook runs.
  const bool after = go.activeSelf_ && (!newParent || newParent->activeInHierarchy_);
  if (before == after) return;
  SetHierarchyActive(go, after);
  if (after)
    Activate(go);
  else
    Deactivate(go);
}

size_t World::RootIndex(const GameObject& go) const {
  const auto& roots = go.scene_->roots_;
  return static_cast<size_t>(std::find(roots.begin(), roots.end(), &go) - roots.begin());
}

void World::DontDestroyOnLoad(GameObject& go) {
  if (go.transform_.parent_) {
    Log::Warning("DontDestroyOnLoad only works for root objects ({})", go.name());
    return;
  }
  if (go.scene_ == persistentScene_.get()) return;
  std::erase(go.scene_->roots_, &go);
  // LoadSceneNow unloads only the active scene's roots, so moving the root here is what keeps the
  // tree alive.
  persistentScene_->roots_.push_back(&go);
  std::vector<GameObject*> stack{&go};
  while (!stack.empty()) {
    GameObject* g = stack.back();
    stack.pop_back();
    g->scene_ = persistentScene_.get();
    for (Transform* c : g->transform_.children_) stack.push_back(&c->gameObject());
  }
}

GameObject* World::Find(std::string_view name) const {
  // Of several matches the first in objects_ wins, which need not be the oldest, since FreeTree
  // moves the last object into a freed slot.
  for (const auto& go : objects_)
    if (go->activeInHierarchy_ && go->name_ == name) return go.get();
  return nullptr;
}

std::vector<GameObject*> World::Roots() const {
  std::vector<GameObject*> out(activeScene_->roots_);
  out.insert(out.end(), persistentScene_->roots_.begin(), persistentScene_->roots_.end());
  return out;
}

}  // namespace sf
