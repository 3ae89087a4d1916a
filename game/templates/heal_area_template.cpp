/*
 * Builds the base's heal zone as one object that holds the trigger and the healing component, and
 * one child that shows it. BuildHealArea sizes the collider from the layout box but leaves the
 * object unscaled, so the look beneath is not stretched by the box. Ring and cross both take their
 * size from the box's shorter floor side.
 */
#include "game/templates/heal_area_template.h"

#include <algorithm>

#include "engine/audio/audio_clip.h"
#include "engine/physics/shape_colliders.h"
#include "engine/scene/world.h"
#include "game/content/level_catalog.h"
#include "game/player/heal_area.h"
#include "game/templates/child_object.h"
#include "game/templates/looks.h"
#include "game/templates/sounds.h"

namespace sf {
namespace {
// A soft chime rising an octave, one voice at a time.
SoundSO HealSound() {
  // Built on the first call and shared by later ones, so the limit of one voice belongs to the
  // clip and not to a single area.
  static const auto clip = [] {
    auto chime = sounds::Chime("heal", {587.33f, 880.f, 1174.66f}, 0.12f, 0.25f);
    chime->SetMaxVoices(1);
    return chime;
  }();
  SoundSO sound;
  sound.soundName = "Heal";
  sound.clip = clip;
  return sound;
}

// A first-aid cross lying on the floor, white edged so that it reads on concrete.
void Cross(GameObject& look, float armLength) {
  // An arm length of 4 gives green bars of 4 by 1.36 and white ones of 4.4 by 1.76, a rim 0.2
  // wide. The green lies 0.02 higher, so it covers the white.
  const float arm = armLength * 0.34f;
  const struct {
    const char* name;
    Vec3 size;
    MaterialRef material;
    float lift;
  } bars[] = {{"CrossEdgeAcross", {armLength + 0.4f, 0.04f, arm + 0.4f}, looks::Accent(), 0.03f},
              {"CrossEdgeAlong", {arm + 0.4f, 0.04f, armLength + 0.4f}, looks::Accent(), 0.03f},
              {"CrossAcross", {armLength, 0.04f, arm}, looks::Zone(), 0.05f},
              {"CrossAlong", {arm, 0.04f, armLength}, looks::Zone(), 0.05f}};
  for (const auto& bar : bars)
    looks::Part(look, bar.name, PrimitiveType::Box, {0, bar.lift, 0}, bar.size, bar.material);
}
}  // namespace

GameObject& BuildHealArea(GameObject& levelRoot, const LayoutBox& box) {
  GameObject& zone = Child(levelRoot, "HealArea", LevelCatalog::ToVec3(box.center));
  BoxCollider& volume = zone.AddComponent<BoxCollider>();
  volume.SetSize(LevelCatalog::ToVec3(box.size));
  volume.SetTrigger(true);
  zone.AddComponent<HealArea>().soundSO = HealSound();

  GameObject& look = Child(zone, "HealAreaLook");
  const float radius = std::min(box.size[0], box.size[2]) * 0.5f;
  looks::Ring(look, radius, looks::Zone(), looks::Accent());
  Cross(look, radius);
  return zone;
}

}  // namespace sf
