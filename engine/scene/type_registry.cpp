#include "engine/scene/type_registry.h"

#include <algorithm>

namespace sf {

uint32_t TypeRegistry::Add(Component* c, const std::type_info& type) {
  auto [it, added] = ids_.try_emplace(std::type_index(type), static_cast<uint32_t>(types_.size()));
  if (added) types_.emplace_back();
  types_[it->second].instances.push_back(c);
  return it->second;
}

void TypeRegistry::Remove(Component* c, uint32_t typeId) {
  auto& list = types_[typeId].instances;
  auto it = std::find(list.begin(), list.end(), c);
  if (it != list.end()) list.erase(it);
}

}  // namespace sf
