#pragma once
#include <memory>
#include <string>

#include "engine/physics/sensor_sphere.h"
#include "engine/scene/game_object.h"
#include "game/combat/base_bot_ai.h"
#include "game/combat/enemy_group.h"
#include "game/combat/enemy_handler.h"
#include "game/combat/targets_detector.h"
#include "game/combat/unit_pause_handler.h"
#include "game/core/pause_manager.h"
#include "tests/game/combat/combat_stand_ins.h"

namespace sf::testing {

// A ranged unit without navigation: health from its data, a hit volume and a detector that
// sees `sight` metres. Built inactive and then shown, as a template is.
inline BaseRangeAI& StandInUnit(World& world, const std::string& name, FractionSide side, Vec3 at,
                                int health = 100, float sight = 6, Transform* parent = nullptr) {
  Live& live = StandInBody(world, name, side, at, health);
  GameObject& go = live.gameObject();
  go.SetActive(false);
  if (parent) go.transform().SetParent(parent);
  auto data = std::make_shared<NPCData>();
  data->healthPoints = static_cast<float>(health);
  data->triggerDistance = sight;
  GameObject& eyes = world.CreateObject("Detector", &go.transform());
  eyes.AddComponent<SensorSphere>();
  eyes.AddComponent<TargetsDetector>();
  go.AddComponent<UnitPauseHandler>().pauseManager = PauseManager::Instance();
  auto& unit = go.AddComponent<BaseRangeAI>();
  unit.botData = data;
  go.SetActive(true);
  return unit;
}

// A level's handler with a group of `members` enemies standing 1 m apart at `at`.
template <class Group = EnemyGroup>
Group& StandInGroup(World& world, const std::string& name, Vec3 at, int members) {
  EnemyHandler* handler = world.FindObjectOfType<EnemyHandler>();
  if (!handler) handler = &world.CreateObject("EnemyHandler").AddComponent<EnemyHandler>();
  GameObject& go = world.CreateObject(name);
  go.transform().SetPosition(at);
  go.SetActive(false);
  for (int i = 0; i < members; ++i)
    StandInUnit(world, name + "." + std::to_string(i), FractionSide::Enemy,
                at + Vec3(static_cast<float>(i), 0, 0), 100, 6, &go.transform());
  auto& group = go.AddComponent<Group>();
  group.enemyHandler = handler;  // as the wiring container fills it
  go.SetActive(true);
  return group;
}

// One enemy far from the fixture base: a level without enemies is won 1.5 s into the run.
inline EnemyGroup& GuardGroup(World& world) {
  return StandInGroup(world, "Guard", Vec3(15, 0, 35), 1);
}

}  // namespace sf::testing
