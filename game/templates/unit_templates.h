#pragma once
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "engine/graphics/material.h"
#include "engine/scene/world.h"
#include "game/combat/npc_data.h"

namespace sf {

class ObjectPools;

// The fighting units of both sides, built from primitives with their tuning records under
// data/units/, and the death effects.
namespace unit_scene {

// The tuning of every unit kind, by template name.
using UnitContent = std::map<std::string, std::shared_ptr<const NPCData>, std::less<>>;

// The first fault of a unit record that reads well but cannot work, as
// "field \"x\" ...", or empty.
std::string RecordFault(const NPCData& data);
struct Body;
// A vehicle's kinematic hit box around its body, with its hit flash and burnt wreck looks.
void AddVehicleHull(GameObject& root, const Body& body);
// The turret turns to what the unit's detector (already under root) sees, and back to the
// hull's heading.
void AddTurret(GameObject& root, const Body& body);
// Reads every unit record strictly: a bad field, or a pool or sound that does not exist, is
// an error that names the file and the field.
std::optional<UnitContent> LoadContent(const std::filesystem::path& contentFolder,
                                       std::string* error);
// Loads the records and registers the unit and death effect templates.
bool RegisterTemplates(World& world, const std::filesystem::path& contentFolder,
                       std::string* error);
// The pools of the army's units and of the death effects.
void BuildServices(ObjectPools& pools);

}  // namespace unit_scene
}  // namespace sf
