#pragma once
#include <functional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/object.h"
#include "engine/routine/task.h"
#include "engine/scene/type_registry.h"

namespace sf {

class GameObject;
class Transform;
class World;
class Collider;
class MemberTable;
class Clock;

// Hooks a component class overrides; only those are called.
enum HookBits : uint8_t {
  kHookUpdate = 1,
  kHookFixedUpdate = 2,
  kHookLateUpdate = 4,
  kHookTriggerEnter = 8,
  kHookTriggerStay = 16,
  kHookTriggerExit = 32,
};

// Behaviour attached to a GameObject. Hooks must be public so that the engine can tell
// which ones a class overrides.
class Component : public Object {
 public:
  Component() = default;
  ~Component() override;

  GameObject& gameObject() const { return *gameObject_; }
  Transform& transform() const { return *transform_; }
  World& world() const;
  const Clock& time() const;
  const std::string& name() const;

  bool enabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  bool isActiveAndEnabled() const { return enabled_ && objectActive_; }

  template <class T>
  T* GetComponent() const;
  template <class T>
  T* GetComponentInParent(bool includeInactive = false) const;
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const;
  template <class T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;

  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  virtual void Update() {}
  virtual void FixedUpdate() {}
  virtual void LateUpdate() {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}
  virtual void OnTriggerEnter(Collider&) {}
  virtual void OnTriggerStay(Collider&) {}
  virtual void OnTriggerExit(Collider&) {}
  // Declares the injectable fields and named handlers of the class (one line each).
  virtual void Members(MemberTable&) {}
  // Asks memory for what Update reads beyond the component and its Transform; the update
  // walk calls it a few components ahead.
  virtual void PrefetchForUpdate() const {}

  // Routines stop when the object is deactivated or destroyed.
  RecordId StartRoutine(Routine routine);
  void StopRoutine(RecordId id);
  void StopAllRoutines();
  // Asynchronous operations end only with this component (or its scene).
  template <class T>
  RecordId StartTask(Task<T> task);
  // Delayed calls go on while the object is inactive and end when it is destroyed.
  void Invoke(std::function<void()> fn, float delay, std::string name = {});
  void Invoke(std::string_view handler, float delay);
  void InvokeRepeating(std::string_view handler, float delay, float rate);
  void InvokeRepeating(std::function<void()> fn, float delay, float rate, std::string name = {});
  void CancelInvoke();
  void CancelInvoke(std::string_view name);
  bool IsInvoking(std::string_view name) const;
  bool IsInvoking() const;

  bool awoken() const { return awoken_; }
  bool started() const { return started_; }
  uint8_t hooks() const { return hooks_; }

  template <class T>
  static constexpr uint8_t HooksOf() {
    uint8_t h = 0;
    if (!std::is_same_v<decltype(&T::Update), void (Component::*)()>) h |= kHookUpdate;
    if (!std::is_same_v<decltype(&T::FixedUpdate), void (Component::*)()>) h |= kHookFixedUpdate;
    if (!std::is_same_v<decltype(&T::LateUpdate), void (Component::*)()>) h |= kHookLateUpdate;
    using TriggerHook = void (Component::*)(Collider&);
    if (!std::is_same_v<decltype(&T::OnTriggerEnter), TriggerHook>) h |= kHookTriggerEnter;
    if (!std::is_same_v<decltype(&T::OnTriggerStay), TriggerHook>) h |= kHookTriggerStay;
    if (!std::is_same_v<decltype(&T::OnTriggerExit), TriggerHook>) h |= kHookTriggerExit;
    return h;
  }

 private:
  friend class World;
  friend class GameObject;
  RecordId Track(RecordId id);
  std::function<void()> HandlerCall(std::string_view handler);

  GameObject* gameObject_ = nullptr;
  Transform* transform_ = nullptr;  // the object's, kept here so that reading it is inline
  bool enabled_ = true;
  bool objectActive_ = true;  // the object's activeInHierarchy, copied here for the check above
  bool awoken_ = false;
  bool enableCalled_ = false;
  bool started_ = false;
  bool startQueued_ = false;
  bool destroyQueued_ = false;
  uint8_t hooks_ = 0;
  TypeRegistry::Place typePlace_;
  int hookSlot_[3] = {-1, -1, -1};
  std::vector<RecordId> records_;
};

}  // namespace sf
