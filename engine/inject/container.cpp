/*
 * Binds instances by type and hands them to components. Inject asks the component's member table
 * which services it needs, and ResolveRaw finds each one in this container or the nearest ancestor
 * that has it. Pointers are stored as given, so a bound instance must outlive its use here.
 */
#include "engine/inject/container.h"

#include "engine/core/log.h"
#include "engine/inject/member_table.h"
#include "engine/scene/world.h"

namespace sf {

void Container::BindRaw(std::type_index type, void* instance, const std::type_info& info) {
  if (bindings_.count(type)) Log::Warning("Binding of {} replaced", TypeName(info));
  bindings_[type] = instance;
}

void* Container::ResolveRaw(std::type_index type) const {
  // A container answers for itself without a binding, so a component gets the one that injects it
  // and not a parent.
  if (type == std::type_index(typeid(Container))) return const_cast<Container*>(this);
  for (const Container* c = this; c; c = c->parent_) {
    auto it = c->bindings_.find(type);
    if (it != c->bindings_.end()) return it->second;
  }
  return nullptr;
}

bool Container::Inject(Component& c) {
  bool complete = true;
  for (const auto& field : MembersOf(c).fields()) {
    // A missing service does not end the loop, so one pass reports all the gaps and fills the
    // other fields.
    void* instance = ResolveRaw(field.service);
    if (!instance) {
      std::string message = fmt::format("No binding for {} needed by {}.{}", field.serviceName,
                                        TypeName(typeid(c)), field.name);
      errors_.push_back(message);
      Log::Error("{}", message);
      complete = false;
      continue;
    }
    field.assign(c, instance);
  }
  return complete;
}

bool Container::InjectTree(GameObject& root) {
  // Inject stands on the left of the && so that it still runs for the remaining components after
  // one has failed.
  bool complete = true;
  for (Component* c : root.GetComponentsInChildren<Component>(true))
    complete = Inject(*c) && complete;
  return complete;
}

GameObject* Container::Instantiate(std::string_view templateName, Transform* parent, Vec3 position,
                                   Quat rotation) {
  const Template* t = world_.templates().Find(templateName);
  if (!t) {
    Log::Error("Unknown template \"{}\"", templateName);
    return nullptr;
  }
  // Passing this container along lets the world inject the new tree while building it.
  return &world_.Instantiate(*t, parent, position, rotation, this);
}

}  // namespace sf
