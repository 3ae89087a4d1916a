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
  // Where a component is kept: its type's id and its place in that type's list.
  struct Place {
    uint32_t typeId = 0;
    uint32_t slot = 0;
  };
  // The place is the registry's to keep right while the component is registered.
  void Add(Component* c, const std::type_info& type, Place& place);
  void Remove(const Place& place);

  template <class T, class F>
  void ForEach(F&& f) {  // f(T*) -> bool (false stops)
    auto& states = isA_[std::type_index(typeid(T))];
    states.resize(types_.size(), kUnknown);
    for (std::size_t i = 0; i < types_.size(); ++i) {
      auto& list = types_[i].instances;
      if (list.size() == types_[i].holes) continue;
      if (states[i] == kUnknown) states[i] = dynamic_cast<T*>(First(types_[i])) ? kYes : kNo;
      if (states[i] != kYes) continue;
      for (std::size_t j = 0; j < list.size(); ++j)
        if (list[j] && !f(static_cast<T*>(dynamic_cast<T*>(list[j])))) return;
    }
  }

 private:
  enum : int8_t { kUnknown, kYes, kNo };
  // Removed components leave a hole, closed up once holes are half the list: removing
  // thousands (a level unloading) stays linear and the order stays that of creation.
  struct Entry {
    std::vector<Component*> instances;  // creation order; null: removed
    std::vector<Place*> places;
    size_t holes = 0;
  };
  static Component* First(const Entry& e);
  static void Compact(Entry& e);
  std::vector<Entry> types_;
  std::unordered_map<std::type_index, uint32_t> ids_;
  std::unordered_map<std::type_index, std::vector<int8_t>> isA_;
};

}  // namespace sf
