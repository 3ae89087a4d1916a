/*
 * Gives each scene its own Container, and defines the destructor here, where Container is a
 * complete type.
 */
#include "engine/scene/scene.h"

#include "engine/inject/container.h"

namespace sf {

Scene::Scene(std::string name, int buildIndex, Container* parentContainer, World& world)
    : name_(std::move(name)),
      buildIndex_(buildIndex),
      container_(std::make_unique<Container>(world, parentContainer)) {}

Scene::~Scene() = default;

}  // namespace sf
