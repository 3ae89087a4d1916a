#include "game/templates/support_templates.h"

#include "engine/pool/object_pools.h"
#include "game/support/support_manager.h"
#include "game/support/support_tank_group.h"

namespace sf::support_scene {
namespace {

void BuildSquad(GameObject& root) { root.AddComponent<SupportTankGroup>(); }

}  // namespace

bool RegisterTemplates(World& world, const std::filesystem::path&, std::string*) {
  world.templates().Register(SQUAD_TEMPLATE, BuildSquad);
  return true;
}

void BuildServices(SupportManager& manager, ObjectPools&) { manager.supportTankGroup = SQUAD_TEMPLATE; }

}  // namespace sf::support_scene
