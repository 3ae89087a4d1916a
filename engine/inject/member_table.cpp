/*
 * Gives readable type names and builds the table of declared members for each component type,
 * once, on first use.
 */
#include "engine/inject/member_table.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <unordered_map>

#include "engine/scene/component.h"

namespace sf {

std::string TypeName(const std::type_info& type) {
  int status = 0;
  std::unique_ptr<char, void (*)(void*)> demangled(
      abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), std::free);
  std::string name = status == 0 && demangled ? demangled.get() : type.name();
  // Template names are kept whole, since the last "::" may sit inside their arguments; a plain
  // a::b::C becomes C.
  if (name.find('<') == std::string::npos) {
    const size_t colon = name.rfind("::");
    if (colon != std::string::npos) name = name.substr(colon + 2);
  }
  return name;
}

const MemberTable::HandlerEntry* MemberTable::FindHandler(std::string_view name) const {
  for (const auto& h : handlers_)
    if (h.name == name) return &h;
  return nullptr;
}

const MemberTable& MembersOf(Component& c) {
  static std::unordered_map<std::type_index, MemberTable> tables;
  // The key is the object's dynamic type, so Members runs for the first instance of each class
  // only. References into an unordered_map survive later insertions, so callers may keep the
  // result.
  auto [it, added] = tables.try_emplace(std::type_index(typeid(c)));
  if (added) c.Members(it->second);
  return it->second;
}

}  // namespace sf
