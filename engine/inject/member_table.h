#pragma once
#include <functional>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

namespace sf {

class Component;
class Container;

// Readable class name of a type, without namespaces ("BotStateProvider").
std::string TypeName(const std::type_info& type);

// What a component class declares about itself in place of reflection: the fields the
// container fills and the handlers that can be called by name.
class MemberTable {
 public:
  struct Field {
    std::string name;
    std::type_index service;
    std::string serviceName;
    std::function<void(Component&, void*)> assign;
  };
  struct HandlerEntry {
    std::string name;
    std::function<void(Component&)> call;
  };

  // `field` is filled with the instance bound to S; a Container* field gets the container.
  template <class C, class S>
  void Inject(std::string_view name, S* C::*field) {
    fields_.push_back({std::string(name), std::type_index(typeid(S)), TypeName(typeid(S)),
                       [field](Component& c, void* instance) {
                         static_cast<C&>(c).*field = static_cast<S*>(instance);
                       }});
  }
  template <class C>
  void Handler(std::string_view name, void (C::*fn)()) {
    handlers_.push_back({std::string(name), [fn](Component& c) { (static_cast<C&>(c).*fn)(); }});
  }

  const std::vector<Field>& fields() const { return fields_; }
  const HandlerEntry* FindHandler(std::string_view name) const;

 private:
  std::vector<Field> fields_;
  std::vector<HandlerEntry> handlers_;
};

// The table of a component's concrete class, built on first use.
const MemberTable& MembersOf(Component& c);

}  // namespace sf
