#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace sf {

class World;
class GameObject;
class Container;

// One loaded scene: its root objects in order and its wiring context.
class Scene {
 public:
  Scene(std::string name, int buildIndex, Container* parentContainer, World& world);
  ~Scene();
  const std::string& name() const { return name_; }
  int buildIndex() const { return buildIndex_; }
  const std::vector<GameObject*>& roots() const { return roots_; }
  Container& container() { return *container_; }

 private:
  friend class World;
  std::string name_;
  int buildIndex_;
  std::vector<GameObject*> roots_;
  std::unique_ptr<Container> container_;
};

// An entry of the build list: builds a scene's objects when it loads.
struct SceneDef {
  std::string name;
  std::function<void(World&, Scene&)> build;
};

}  // namespace sf
