#pragma once
#include <cstddef>
#include <cstdint>
#include <typeindex>
#include <unordered_map>
#include <vector>

namespace sf {

class Component;

// Live components by concrete type, so that lookups by any base class or interface
// visit only the types that match instead of the whole scene.
class TypeRegistry {
 public:
  uint32_t Add(Component* c, const std::type_info& type);
  void Remove(Component* c, uint32_t typeId);

  template <class T, class F>
  void ForEach(F&& f) {  // f(T*) -> bool (false stops)
    auto& states = isA_[std::type_index(typeid(T))];
    states.resize(types_.size(), kUnknown);
    for (std::size_t i = 0; i < types_.size(); ++i) {
      auto& list = types_[i].instances;
      if (states[i] == kUnknown && !list.empty())
        states[i] = dynamic_cast<T*>(list.front()) ? kYes : kNo;
      if (states[i] != kYes) continue;
      for (std::size_t j = 0; j < list.size(); ++j)
        if (!f(static_cast<T*>(dynamic_cast<T*>(list[j])))) return;
    }
  }

 private:
  enum : int8_t { kUnknown, kYes, kNo };
  struct Entry {
    std::vector<Component*> instances;  // creation order
  };
  std::vector<Entry> types_;
  std::unordered_map<std::type_index, uint32_t> ids_;
  std::unordered_map<std::type_index, std::vector<int8_t>> isA_;
};

}  // namespace sf
