#pragma once
#include <cstdint>

#include "engine/core/check.h"

namespace sf {

// Generation-checked identity of a live engine object; 0 is never a live index.
struct Handle {
  uint32_t index = 0;
  uint32_t generation = 0;
  bool operator==(const Handle&) const = default;
};

// The generation of every handle index, read inline: liveness is asked for all the time.
struct HandleGenerations {
  const uint32_t* data = nullptr;
  uint32_t size = 0;
};
inline HandleGenerations handleGenerations;

inline bool IsAlive(Handle h) {
  return h.index != 0 && h.index < handleGenerations.size &&
         handleGenerations.data[h.index] == h.generation;
}

// Base of everything that can die while others still refer to it.
class Object {
 public:
  Object();
  virtual ~Object();
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;
  Handle handle() const { return handle_; }

 private:
  Handle handle_;
};

// A reference that reads empty once its target has been destroyed.
template <class T>
class WeakRef {
 public:
  WeakRef() = default;
  WeakRef(T* target)
      : ptr_(target), handle_(target ? static_cast<const Object*>(target)->handle() : Handle{}) {}
  T* Get() const { return ptr_ && IsAlive(handle_) ? ptr_ : nullptr; }
  // Dereferencing an empty reference is a programming error: test it first.
  T* operator->() const { return Checked(); }
  T& operator*() const { return *Checked(); }
  explicit operator bool() const { return Get() != nullptr; }
  void Reset() { *this = WeakRef(); }
  bool operator==(const WeakRef& o) const { return Get() == o.Get(); }
  bool operator==(const T* p) const { return Get() == p; }

 private:
  T* Checked() const {
    T* target = Get();
    SF_CHECK(target, "A weak reference to a destroyed object was dereferenced");
    return target;
  }

  T* ptr_ = nullptr;
  Handle handle_;
};

}  // namespace sf
