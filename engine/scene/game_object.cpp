/*
 * Switches an object on and off and takes in new components, leaving the follow-up work to the
 * World.
 */
#include "engine/scene/game_object.h"

#include "engine/scene/world.h"

namespace sf {

GameObject::GameObject(World& world, Scene& scene, std::string name)
    : transform_(*this), world_(world), scene_(&scene), name_(std::move(name)) {}

GameObject::~GameObject() = default;

void GameObject::SetActive(bool active) {
  if (activeSelf_ == active) return;
  const bool before = activeInHierarchy_;
  activeSelf_ = active;
  // Under an inactive parent, after stays false, so only activeSelf_ is recorded and the World is
  // not told.
  const Transform* p = transform_.parent();
  const bool after = active && (!p || p->gameObject().activeInHierarchy_);
  if (before == after) return;
  World::SetHierarchyActive(*this, after);
  if (after)
    world_.Activate(*this);
  else
    world_.Deactivate(*this);
}

void GameObject::AttachComponent(std::unique_ptr<Component> c, uint8_t hooks,
                                 const std::type_info& type) {
  Component& ref = *c;
  ref.gameObject_ = this;
  ref.transform_ = &transform_;
  ref.objectActive_ = activeInHierarchy_;
  components_.push_back(std::move(c));
  componentHooks_ |= hooks;
  // By now the component is owned by components_ and knows its object, Transform and active state.
  world_.OnAttach(*this, ref, hooks, type);
}

}  // namespace sf
