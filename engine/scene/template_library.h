#pragma once
#include <functional>
#include <map>
#include <string>
#include <string_view>

namespace sf {

class GameObject;

// An object template: a named builder that fills a fresh root object with components and
// children. Builders run with hooks held back; the new tree wakes once it is complete.
struct Template {
  std::string name;
  std::function<void(GameObject& root)> build;
};

class TemplateLibrary {
 public:
  void Register(std::string name, std::function<void(GameObject& root)> build);
  const Template* Find(std::string_view name) const;
  bool Contains(std::string_view name) const { return Find(name) != nullptr; }

 private:
  std::map<std::string, Template, std::less<>> templates_;
};

}  // namespace sf
