#pragma once
#include <memory>

#include "engine/anim/animator_controller.h"

namespace sf::unit_scene {

// The states "Idle", "Move" and "Shoot" of each kind of unit. "Shoot" plays at the float
// parameter "attackSpeed" and calls the handler "Shoot" at its firing frames; the rocket
// artillery's also calls "GetEnemyPosition" to lock before its rockets and to reload after.
// Built once and shared; the bone paths are those the body builders make.
std::shared_ptr<const AnimatorController> SoldierAnimations();
std::shared_ptr<const AnimatorController> TankAnimations();
std::shared_ptr<const AnimatorController> RocketArtilleryAnimations();
std::shared_ptr<const AnimatorController> CombatHelicopterAnimations();

}  // namespace sf::unit_scene
