#pragma once
#include <array>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "engine/core/clock.h"
#include "engine/core/event.h"
#include "engine/core/random.h"
#include "engine/core/slot_list.h"
#include "engine/routine/scheduler.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"
#include "engine/scene/template_library.h"
#include "engine/scene/type_registry.h"

namespace sf {

class Container;

// Where engine modules hook into the frame, in frame order.
enum class FramePhase { Input, Physics, Tweens, Navigation, Animation, Draw, EndOfFrame, Quit };
inline constexpr size_t kFramePhaseCount = 8;

// A module service that lives as long as its world (physics, navigation, storage...).
class Subsystem {
 public:
  virtual ~Subsystem() = default;
};

struct WorldOptions {
  double frameDt = 1.0 / 60.0;  // the virtual clock's frame delta
  uint64_t seed = 1;
  bool headless = true;
};

// Owns the objects, scenes, clock and scheduler of one running game, and runs its frame.
class World {
 public:
  explicit World(WorldOptions options = {});
  ~World();
  World(const World&) = delete;
  World& operator=(const World&) = delete;

  // The world that Singleton lookups and other static helpers search: the one running a
  // frame, a scene load or a build, else the newest.
  static World* Current();

  const WorldOptions& options() const { return options_; }
  Clock& clock() { return clock_; }
  const Clock& clock() const { return clock_; }
  Random& random() { return random_; }
  Scheduler& scheduler() { return scheduler_; }
  TemplateLibrary& templates() { return templates_; }
  Container& projectContainer() { return *projectContainer_; }

  // --- Frames ---
  void Frame();  // one frame of the virtual clock
  void Frame(double realDelta, double wallDelta);
  void StepFrames(int frames);
  void StepSeconds(double seconds);
  // Steps until pred holds (checked after each frame) or maxSeconds of game time pass.
  bool StepUntil(const std::function<bool()>& pred, double maxSeconds);
  // Runs the Quit hooks (final saves); the client and the executable call it once.
  void Quit();
  // Phase hooks run in the order they were added.
  void AddPhaseHook(FramePhase phase, std::function<void()> hook);

  // --- Scenes ---
  void SetBuildList(std::vector<SceneDef> scenes);
  size_t sceneCount() const { return buildList_.size(); }
  // Loads at the end of the current frame, replacing the active scene.
  void LoadScene(int buildIndex);
  // Loads at once (outside a frame: boot and tests).
  void LoadSceneNow(int buildIndex);
  Scene& activeScene() { return *activeScene_; }
  Scene& persistentScene() { return *persistentScene_; }
  bool sceneLoadPending() const { return pendingScene_ >= 0; }
  Event<Scene&> onSceneUnloading;
  Event<Scene&> onSceneLoaded;

  // --- Objects ---
  GameObject& CreateObject(std::string name, Transform* parent = nullptr);
  // Builds a template's tree under parent (or as a root) at a world pose; hooks run once
  // the tree is complete. Null, with a logged error, for an unknown template.
  GameObject* Instantiate(std::string_view templateName, Transform* parent, Vec3 position,
                          Quat rotation);
  GameObject& Instantiate(const Template& tmpl, Transform* parent, Vec3 position, Quat rotation,
                          Container* injector = nullptr);
  // Destroyed at the end of the frame.
  void Destroy(GameObject& go);
  void Destroy(Component& c);
  void DontDestroyOnLoad(GameObject& go);
  size_t objectCount() const { return objects_.size(); }

  template <class T>
  T* FindObjectOfType(bool includeInactive = false) {
    T* found = nullptr;
    registry_.ForEach<T>([&](T* c) {
      if (!includeInactive && !dynamic_cast<Component*>(c)->gameObject().activeInHierarchy())
        return true;
      found = c;
      return false;
    });
    return found;
  }
  template <class T>
  std::vector<T*> FindObjectsOfType(bool includeInactive = false) {
    std::vector<T*> out;
    registry_.ForEach<T>([&](T* c) {
      if (includeInactive || dynamic_cast<Component*>(c)->gameObject().activeInHierarchy())
        out.push_back(c);
      return true;
    });
    return out;
  }
  // An active object by name, or null.
  GameObject* Find(std::string_view name) const;
  // Every root of the active scene, then of the persistent scene.
  std::vector<GameObject*> Roots() const;

  // --- Module services ---
  template <class T>
  T& Get() {
    if (T* t = TryGet<T>()) return *t;
    auto owned = std::make_unique<T>(*this);
    T& ref = *owned;
    subsystems_.push_back({std::type_index(typeid(T)), std::move(owned)});
    return ref;
  }
  template <class T>
  T* TryGet() {
    for (auto& [type, s] : subsystems_)
      if (type == std::type_index(typeid(T))) return static_cast<T*>(s.get());
    return nullptr;
  }

  // Holds hooks back while a tree is built; the outermost end injects (where an injector
  // was given) and then wakes everything built meanwhile, in creation order.
  void BeginConstruction(Container* injector = nullptr);
  void EndConstruction();

 private:
  friend class GameObject;
  friend class Component;
  friend class Transform;
  template <class T>
  friend class Singleton;

  // Makes a world current for the scope: its frame, a scene load, a build.
  class Running {
   public:
    explicit Running(World* world);
    ~Running();
    Running(const Running&) = delete;
    Running& operator=(const Running&) = delete;

   private:
    World* previous_;
  };
  static size_t NewSingletonSlot();
  WeakRef<Component>& SingletonRef(size_t slot);

  struct Pending {
    WeakRef<GameObject> object;
    Container* injector;
  };

  void OnAttach(GameObject& go, Component& c, uint8_t hooks, const std::type_info& type);
  void Activate(GameObject& go);
  void Deactivate(GameObject& go);
  void EnableComponent(Component& c);
  void DisableComponent(Component& c);
  static void SetHierarchyActive(GameObject& go, bool active);
  void Reparent(GameObject& go, GameObject* newParent);
  size_t RootIndex(const GameObject& go) const;
  void RegisterHooks(Component& c);
  void UnregisterHooks(Component& c);
  void FlushStarts();
  void RunPhase(FramePhase phase);
  void ProcessDestroys();
  void DestroyNow(GameObject& go);
  void CallOnDestroy(GameObject& go);
  void FreeTree(GameObject& go);
  void DestroyComponentNow(Component& c);
  void UnloadScene(Scene& scene);

  WorldOptions options_;
  Clock clock_;
  Random random_;
  Scheduler scheduler_;
  TemplateLibrary templates_;
  TypeRegistry registry_;
  std::unique_ptr<Container> projectContainer_;
  std::vector<std::pair<std::type_index, std::unique_ptr<Subsystem>>> subsystems_;
  // A deque: a hook may add hooks while it runs without moving the running one.
  std::array<std::deque<std::function<void()>>, kFramePhaseCount> phaseHooks_;

  std::vector<SceneDef> buildList_;
  std::unique_ptr<Scene> activeScene_;
  std::unique_ptr<Scene> persistentScene_;
  int pendingScene_ = -1;

  std::vector<std::unique_ptr<GameObject>> objects_;
  SlotList<Component> updateHooks_, fixedUpdateHooks_, lateUpdateHooks_;
  std::vector<WeakRef<Component>> pendingStart_;
  std::vector<WeakRef<GameObject>> destroyQueue_;
  std::vector<WeakRef<Component>> componentDestroyQueue_;
  int constructionDepth_ = 0;
  std::vector<Container*> injectors_;
  std::vector<Pending> pendingConstruction_;
  bool quit_ = false;
  std::vector<WeakRef<Component>> singletons_;  // by Singleton type slot
};

template <class T>
RecordId Component::StartTask(Task<T> task) {
  return Track(world().scheduler().Start(this, std::move(task), false));
}

// Single-instance component base: the last one created in the current world is Instance;
// when it is gone the world's loaded objects are searched for the first active one. Each
// world keeps its own instance.
template <class T>
class Singleton : public Component {
 public:
  static T* Instance() {
    World* w = World::Current();
    if (!w) return nullptr;
    WeakRef<Component>& ref = w->SingletonRef(slot_);
    if (Component* c = ref.Get()) return static_cast<T*>(c);
    T* found = w->FindObjectOfType<T>();
    ref = found;
    return found;
  }
  void Awake() override { world().SingletonRef(slot_) = this; }

 private:
  static inline const size_t slot_ = World::NewSingletonSlot();
};

}  // namespace sf
