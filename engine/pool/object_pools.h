#pragma once
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/world.h"

namespace sf {

// Named pools of ready objects built from templates. Pooled objects wait inactive under
// the pools' own object; Take activates one (growing the pool when empty), Return puts it
// back. An unknown pool name is logged and answered with nothing.
class ObjectPools : public Component {
 public:
  void AddPool(std::string name, std::string templateName, int prewarm);
  bool HasPool(std::string_view name) const { return pools_.find(name) != pools_.end(); }

  GameObject* Take(std::string_view name);
  GameObject* Take(std::string_view name, Vec3 position, Quat rotation);
  template <class T>
  T* Take(std::string_view name, Vec3 position, Quat rotation) {
    GameObject* go = Take(name, position, rotation);
    return go ? go->GetComponent<T>() : nullptr;
  }
  void Return(std::string_view name, GameObject& object);

  size_t availableCount(std::string_view name) const;
  size_t totalCount(std::string_view name) const;

 private:
  struct Pool {
    std::string templateName;
    std::vector<WeakRef<GameObject>> free;
    size_t total = 0;
  };
  GameObject* Grow(Pool& pool);
  GameObject* Acquire(std::string_view name);

  WeakRef<GameObject> staging_;

  std::map<std::string, Pool, std::less<>> pools_;
};

}  // namespace sf
