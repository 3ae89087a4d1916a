/*
 * Keeps object builders by name; registering a name again replaces its builder.
 */
#include "engine/scene/template_library.h"

namespace sf {

void TemplateLibrary::Register(std::string name, std::function<void(GameObject& root)> build) {
  templates_[name] = Template{name, std::move(build)};
}

// The pointer survives later registrations of other names, since map nodes do not move.
const Template* TemplateLibrary::Find(std::string_view name) const {
  auto it = templates_.find(name);
  return it == templates_.end() ? nullptr : &it->second;
}

}  // namespace sf
