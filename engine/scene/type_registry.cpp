/*
 * Keeps one list of components per concrete type, in order of registration. Each Place names a
 * list and slot, and the entry points back to that Place, so Remove needs no search and Compact
 * can correct the slots it shifts.
 */
#include "engine/scene/type_registry.h"

namespace sf {

void TypeRegistry::Add(Component* c, const std::type_info& type, Place& place) {
  auto [it, added] = ids_.try_emplace(std::type_index(type), static_cast<uint32_t>(types_.size()));
  if (added) types_.emplace_back();
  Entry& e = types_[it->second];
  place = {it->second, static_cast<uint32_t>(e.instances.size())};
  e.instances.push_back(c);
  e.places.push_back(&place);
}

void TypeRegistry::Remove(const Place& place) {
  Entry& e = types_[place.typeId];
  // A Place already removed no longer matches its back pointer, so removing it twice adds no
  // second hole.
  if (place.slot >= e.instances.size() || e.places[place.slot] != &place) return;
  e.instances[place.slot] = nullptr;
  e.places[place.slot] = nullptr;
  // With 5 slots, two holes stay (4 > 5 fails) and the third compacts (6 > 5).
  if (++e.holes * 2 > e.instances.size()) Compact(e);
}

Component* TypeRegistry::First(const Entry& e) {
  for (Component* c : e.instances)
    if (c) return c;
  return nullptr;
}

void TypeRegistry::Compact(Entry& e) {
  size_t kept = 0;
  for (size_t i = 0; i < e.instances.size(); ++i) {
    if (!e.instances[i]) continue;
    e.instances[kept] = e.instances[i];
    e.places[kept] = e.places[i];
    e.places[kept]->slot = static_cast<uint32_t>(kept);
    ++kept;
  }
  e.instances.resize(kept);
  e.places.resize(kept);
  e.holes = 0;
}

}  // namespace sf
