#pragma once
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/core/math.h"

namespace sf {

class World;
class Component;
class GameObject;
class Transform;

// Dependency-injection context: single instances bound by type, looked up here and then
// in the parent context. Injection fills the fields a component declares in Members().
class Container {
 public:
  Container(World& world, Container* parent) : world_(world), parent_(parent) {}

  // Binds an existing instance as the single, eagerly created instance of S.
  template <class S>
  void Bind(S& instance) {
    BindRaw(std::type_index(typeid(S)), &instance, typeid(S));
  }
  template <class S>
  S* Resolve() const {
    return static_cast<S*>(ResolveRaw(std::type_index(typeid(S))));
  }
  void* ResolveRaw(std::type_index type) const;
  bool HasBinding(std::type_index type) const { return ResolveRaw(type) != nullptr; }

  // Fills the declared fields; a field with no binding is logged, kept in errors() and
  // left empty. Returns false when any field stayed empty.
  bool Inject(Component& c);
  bool InjectTree(GameObject& root);
  // Builds a template and injects the new tree before any of its hooks run.
  GameObject* Instantiate(std::string_view templateName, Transform* parent, Vec3 position,
                          Quat rotation);

  const std::vector<std::string>& errors() const { return errors_; }
  Container* parent() const { return parent_; }
  World& world() const { return world_; }

 private:
  void BindRaw(std::type_index type, void* instance, const std::type_info& info);

  World& world_;
  Container* parent_;
  std::unordered_map<std::type_index, void*> bindings_;
  std::vector<std::string> errors_;
};

}  // namespace sf
