#pragma once
#include <memory>

#include "engine/anim/animator_controller.h"

namespace sf::form_animations {

// Bone paths from the form's root, where its Animator sits.
inline constexpr const char* MECH_HIPS = "Hips";
inline constexpr const char* MECH_THIGH_L = "Hips/ThighL";
inline constexpr const char* MECH_THIGH_R = "Hips/ThighR";
inline constexpr const char* MECH_SHIN_L = "Hips/ThighL/ShinL";
inline constexpr const char* MECH_SHIN_R = "Hips/ThighR/ShinR";
inline constexpr float MECH_HIPS_HEIGHT = 2.2f;

inline constexpr const char* HELI_AIRFRAME = "Tower/Airframe";
inline constexpr const char* HELI_ROTOR = "Tower/Airframe/Rotor";
inline constexpr const char* HELI_TAIL_ROTOR = "Tower/Airframe/TailRotor";

// The mech's "Idle", "Move" (a walk) and "Sit" (folded legs, hips low).
std::shared_ptr<const AnimatorController> MechAnimations();
// The helicopter's "Idle" (a hover with the rotors turning) and "FlyMotion" (leaning with
// "xVelocity" and "zVelocity").
std::shared_ptr<const AnimatorController> HelicopterAnimations();

}  // namespace sf::form_animations
