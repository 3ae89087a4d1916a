#include "engine/scene/world.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/inject/container.h"

namespace sf {
namespace {
World* g_current = nullptr;
constexpr int kUpdateList = 0, kFixedList = 1, kLateList = 2;
constexpr uint8_t kListBits[3] = {kHookUpdate, kHookFixedUpdate, kHookLateUpdate};
}  // namespace

World* World::Current() { return g_current; }

World::World(WorldOptions options)
    : options_(options),
      random_(options.seed),
      scheduler_(clock_),
      projectContainer_(std::make_unique<Container>(*this, nullptr)),
      persistentScene_(std::make_unique<Scene>("DontDestroyOnLoad", -1, projectContainer_.get(), *this)) {
  previousCurrent_ = g_current;
  g_current = this;
  activeScene_ = std::make_unique<Scene>("Empty", -1, projectContainer_.get(), *this);
}

World::~World() {
  // Hooks may still run (OnDisable, OnDestroy) while everything goes.
  UnloadScene(*activeScene_);
  UnloadScene(*persistentScene_);
  // Newest first: a service may use the ones it was built on while it goes.
  while (!subsystems_.empty()) subsystems_.pop_back();
  if (g_current == this) g_current = previousCurrent_;
}

// ---------------------------------------------------------------- frames

void World::Frame() { Frame(options_.frameDt, options_.frameDt); }

void World::Frame(double realDelta, double wallDelta) {
  const int steps = clock_.BeginFrame(realDelta, wallDelta);
  RunPhase(FramePhase::Input);
  for (int i = 0; i < steps; ++i) {
    clock_.BeginFixedStep();
    FlushStarts();
    CallHooks(kFixedList);
    RunPhase(FramePhase::Physics);
    scheduler_.RunFixedStepWaits();
    clock_.EndFixedStep();
  }
  FlushStarts();
  CallHooks(kUpdateList);
  scheduler_.RunFrameWaits();
  RunPhase(FramePhase::Tweens);
  RunPhase(FramePhase::Navigation);
  RunPhase(FramePhase::Animation);
  CallHooks(kLateList);
  RunPhase(FramePhase::Draw);
  RunPhase(FramePhase::EndOfFrame);
  ProcessDestroys();
  if (pendingScene_ >= 0) {
    const int index = std::exchange(pendingScene_, -1);
    LoadSceneNow(index);
  }
}

void World::StepFrames(int frames) {
  for (int i = 0; i < frames; ++i) Frame();
}

void World::StepSeconds(double seconds) {
  const double end = clock_.time() + seconds - 1e-9;
  while (clock_.time() < end) Frame();
}

bool World::StepUntil(const std::function<bool()>& pred, double maxSeconds) {
  const double end = clock_.unscaledTime() + maxSeconds;
  while (!pred()) {
    if (clock_.unscaledTime() >= end) return false;
    Frame();
  }
  return true;
}

void World::Quit() {
  if (quit_) return;
  quit_ = true;
  RunPhase(FramePhase::Quit);
}

void World::AddPhaseHook(FramePhase phase, std::function<void()> hook) {
  phaseHooks_[static_cast<size_t>(phase)].push_back(std::move(hook));
}

void World::RunPhase(FramePhase phase) {
  auto& hooks = phaseHooks_[static_cast<size_t>(phase)];
  for (size_t i = 0; i < hooks.size(); ++i) hooks[i]();
}

void World::FlushStarts() {
  while (!pendingStart_.empty()) {
    auto batch = std::move(pendingStart_);
    pendingStart_.clear();
    for (auto& ref : batch) {
      Component* c = ref.Get();
      if (!c) continue;
      c->startQueued_ = false;
      if (c->started_) continue;
      if (!c->isActiveAndEnabled()) continue;  // queued again when next enabled
      c->started_ = true;
      c->Start();
    }
  }
}

void World::CallHooks(int list) {
  auto& v = hookLists_[list];
  const size_t count = v.size();  // components enabled during the loop wait for the next frame
  for (size_t i = 0; i < count; ++i) {
    Component* c = v[i];
    if (!c || !c->started_) continue;
    switch (list) {
      case kUpdateList: c->Update(); break;
      case kFixedList: c->FixedUpdate(); break;
      default: c->LateUpdate(); break;
    }
  }
  if (hookHoles_[list] == 0) return;
  size_t out = 0;
  for (size_t i = 0; i < v.size(); ++i) {
    if (!v[i]) continue;
    v[i]->hookSlot_[list] = static_cast<int>(out);
    v[out++] = v[i];
  }
  v.resize(out);
  hookHoles_[list] = 0;
}

void World::RegisterHooks(Component& c) {
  for (int l = 0; l < 3; ++l) {
    if (!(c.hooks_ & kListBits[l]) || c.hookSlot_[l] >= 0) continue;
    c.hookSlot_[l] = static_cast<int>(hookLists_[l].size());
    hookLists_[l].push_back(&c);
  }
}

void World::UnregisterHooks(Component& c) {
  for (int l = 0; l < 3; ++l) {
    if (c.hookSlot_[l] < 0) continue;
    hookLists_[l][c.hookSlot_[l]] = nullptr;
    ++hookHoles_[l];
    c.hookSlot_[l] = -1;
  }
}

// ---------------------------------------------------------------- activation

void World::SetHierarchyActive(GameObject& go, bool active) {
  go.activeInHierarchy_ = active;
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
  if (!c.enableCalled_) return;
  c.enableCalled_ = false;
  UnregisterHooks(c);
  c.OnDisable();
}

void World::Activate(GameObject& go) {
  if (go.constructing_) return;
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
  c.typeId_ = registry_.Add(&c, type);
  if (go.constructing_ || !go.activeInHierarchy_) return;
  EnableComponent(c);
}

// ---------------------------------------------------------------- objects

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
  injectors_.push_back(injector ? injector : (injectors_.empty() ? nullptr : injectors_.back()));
}

void World::EndConstruction() {
  injectors_.pop_back();
  if (--constructionDepth_ > 0) return;
  auto pending = std::move(pendingConstruction_);
  pendingConstruction_.clear();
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

GameObject& World::Instantiate(const Template& tmpl, Transform* parent, Vec3 position, Quat rotation,
                               Container* injector) {
  BeginConstruction(injector);
  GameObject& root = CreateObject(tmpl.name, parent);
  try {
    tmpl.build(root);
  } catch (const std::exception& e) {
    Log::Error("Template \"{}\" failed to build: {}", tmpl.name, e.what());
  }
  root.transform_.SetPositionAndRotation(position, rotation);
  EndConstruction();
  return root;
}

GameObject* World::Instantiate(std::string_view templateName, Transform* parent, Vec3 position, Quat rotation) {
  const Template* t = templates_.Find(templateName);
  if (!t) {
    Log::Error("Unknown template \"{}\"", templateName);
    return nullptr;
  }
  return &Instantiate(*t, parent, position, rotation);
}

void World::Reparent(GameObject& go, GameObject* newParent) {
  Transform& t = go.transform_;
  if (t.parent_) std::erase(t.parent_->children_, &t);
  else std::erase(go.scene_->roots_, &go);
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
    go.scene_->roots_.push_back(&go);
  }
  const bool before = go.activeInHierarchy_;
  const bool after = go.activeSelf_ && (!newParent || newParent->activeInHierarchy_);
  if (before == after) return;
  SetHierarchyActive(go, after);
  if (after) Activate(go);
  else Deactivate(go);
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
  for (const auto& go : objects_)
    if (go->activeInHierarchy_ && go->name_ == name) return go.get();
  return nullptr;
}

std::vector<GameObject*> World::Roots() const {
  std::vector<GameObject*> out(activeScene_->roots_);
  out.insert(out.end(), persistentScene_->roots_.begin(), persistentScene_->roots_.end());
  return out;
}

// ---------------------------------------------------------------- destruction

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
  for (size_t i = 0; i < go.transform_.children_.size(); ++i) CallOnDestroy(go.transform_.children_[i]->gameObject());
}

void World::DestroyNow(GameObject& go) {
  if (go.activeInHierarchy_) {
    SetHierarchyActive(go, false);
    Deactivate(go);
  }
  CallOnDestroy(go);
  Transform& t = go.transform_;
  if (t.parent_) std::erase(t.parent_->children_, &t);
  else std::erase(go.scene_->roots_, &go);
  t.parent_ = nullptr;
  FreeTree(go);
}

void World::FreeTree(GameObject& go) {
  auto children = go.transform_.children_;
  for (Transform* c : children) FreeTree(c->gameObject());
  for (auto& c : go.components_) {
    for (RecordId id : std::vector<RecordId>(c->records_)) scheduler_.Stop(id);
    UnregisterHooks(*c);
    registry_.Remove(c.get(), c->typeId_);
  }
  go.components_.clear();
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
  registry_.Remove(&c, c.typeId_);
  auto it = std::find_if(go.components_.begin(), go.components_.end(), [&](auto& p) { return p.get() == &c; });
  if (it != go.components_.end()) go.components_.erase(it);
}

// ---------------------------------------------------------------- scenes

void World::SetBuildList(std::vector<SceneDef> scenes) { buildList_ = std::move(scenes); }

void World::LoadScene(int buildIndex) {
  if (buildIndex < 0 || buildIndex >= static_cast<int>(buildList_.size())) {
    Log::Error("No scene at build index {}", buildIndex);
    return;
  }
  pendingScene_ = buildIndex;
}

void World::UnloadScene(Scene& scene) {
  onSceneUnloading.Raise(scene);
  while (!scene.roots_.empty()) DestroyNow(*scene.roots_.front());
  ProcessDestroys();
}

void World::LoadSceneNow(int buildIndex) {
  if (buildIndex < 0 || buildIndex >= static_cast<int>(buildList_.size())) {
    Log::Error("No scene at build index {}", buildIndex);
    return;
  }
  UnloadScene(*activeScene_);
  const SceneDef& def = buildList_[buildIndex];
  activeScene_ = std::make_unique<Scene>(def.name, buildIndex, projectContainer_.get(), *this);
  Scene& scene = *activeScene_;
  BeginConstruction(&scene.container());
  try {
    def.build(*this, scene);
  } catch (const std::exception& e) {
    Log::Error("Scene \"{}\" failed to build: {}", def.name, e.what());
  }
  EndConstruction();
  onSceneLoaded.Raise(scene);
}

}  // namespace sf
