/*
 * Assembles the visible bodies of the support units from primitive shapes. Each builder puts a
 * child under the given object and hangs its parts there, so the whole group can be moved or
 * switched as one. Materials made here are function statics: they are created on the first call
 * and shared by later bodies, so changing one at run time would change them all.
 */
#include "game/templates/support_bodies.h"

#include "engine/graphics/material.h"
#include "game/support/rotor_spin.h"
#include "game/templates/child_object.h"
#include "game/templates/looks.h"
#include "game/ui/unit_health_bar.h"

namespace sf::support_scene {
namespace {
using looks::Part;

MaterialRef Shade(const char* name, const char* hex) {
  return MakeMaterial(name, ColorFromHex(hex));
}

// A thin cylinder from `a` to `b` in the parent's space.
void Line(GameObject& parent, Vec3 a, Vec3 b, const MaterialRef& material) {
  const Vec3 along = b - a;
  // `a` and `b` must differ, as the direction below is divided by this length.
  const float length = glm::length(along);
  // The cylinder is two units high at scale 1, hence half the length: a line of 4 gets scale 2. It
  // stands along y, so it is first tipped onto z, which LookRotation then points along the line.
  Part(parent, "Line", PrimitiveType::Cylinder, (a + b) * 0.5f, {0.05f, length * 0.5f, 0.05f},
       material, LookRotation(along / length) * Euler(90, 0, 0));
}
}  // namespace

GameObject& BuildParachute(GameObject& tank) {
  static const MaterialRef canopy = Shade("Canopy", "#F4F6FA");
  static const MaterialRef stripe = looks::Friend();
  GameObject& chute = Child(tank, "Parachute");
  constexpr float TOP = 8.5f, RIM = 7, RADIUS = 3;
  Part(chute, "Canopy", PrimitiveType::Cone, {0, (TOP + RIM) * 0.5f, 0},
       {RADIUS * 2, TOP - RIM, RADIUS * 2}, canopy);
  Part(chute, "Vent", PrimitiveType::Sphere, {0, TOP - 0.2f, 0}, Vec3(0.9f), stripe);
  // The lines start at 0.7 of the radius in both x and z: 2.1 each way is 2.97 from the centre,
  // just inside the rim of 3.
  for (float x : {-1.f, 1.f})
    for (float z : {-1.f, 1.f})
      Line(chute, {x * RADIUS * 0.7f, RIM, z * RADIUS * 0.7f}, {x * 0.9f, 1.4f, z * 1.2f},
           looks::Tread());
  return chute;
}

void BuildHealthBar(GameObject& unit, float height, float width) {
  static const MaterialRef back = Shade("BarBack", "#202326");
  static const MaterialRef front = Shade("BarFill", "#4CD964");
  GameObject& bar = Child(unit, "HealthBar", {0, height, 0});
  // Flat, as the camera looks down on it.
  Part(bar, "Back", PrimitiveType::Box, Vec3(0), {width + 0.12f, 0.06f, 0.5f}, back);
  auto& shown = bar.AddComponent<UnitHealthBar>();
  // The fill spans 0.01 to 0.07 in height while the backing ends at 0.03, so it shows from above.
  // Being 0.12 smaller both ways, it leaves a dark border of 0.06.
  shown.fill = &Part(bar, "Fill", PrimitiveType::Box, {0, 0.04f, 0}, {width, 0.06f, 0.38f}, front);
  shown.width = width;
}

void BuildHelicopterBody(GameObject& root) {
  static const MaterialRef glass = Shade("Cockpit", "#9FD3F5");
  const MaterialRef body = looks::Friend(), dark = looks::Tread();
  GameObject& hull = Child(root, "Body", {0, 4.2f, 0});
  Part(hull, "Fuselage", PrimitiveType::Capsule, Vec3(0), {2.4f, 2.6f, 2.4f}, body,
       Euler(90, 0, 0));
  Part(hull, "Cockpit", PrimitiveType::Sphere, {0, 0.35f, 2}, {1.7f, 1.2f, 1.4f}, glass);
  Part(hull, "TailBoom", PrimitiveType::Cylinder, {0, 0.4f, -4.4f}, {0.45f, 2.2f, 0.45f}, body,
       Euler(90, 0, 0));
  Part(hull, "Fin", PrimitiveType::Box, {0, 1.1f, -6.4f}, {0.12f, 1.4f, 0.9f}, looks::Accent());
  for (float x : {-1.f, 1.f})
    Part(hull, "Skid", PrimitiveType::Box, {x, -1.6f, 0}, {0.14f, 0.14f, 3.6f}, dark);
  // See-through, so that the body reads through its turning rotor from above.
  static const MaterialRef disc = [] {
    // The colour and blend are set inside the initialiser, so the shared material is complete
    // before a rotor uses it.
    MaterialRef m = Shade("RotorDisc", "#3B4046");
    m->color.a = 0.3f;
    m->blend = BlendMode::Alpha;
    return m;
  }();
  // The rotor is a child of its own, so that spinning it turns the disc and blades but not the
  // hull.
  GameObject& rotor = Child(hull, "Rotor", {0, 1.55f, 0});
  rotor.AddComponent<RotorSpin>();
  Part(rotor, "Disc", PrimitiveType::Cylinder, Vec3(0), {8, 0.02f, 8}, disc);
  // Each blade spans the full disc, so two of them crossed at right angles look like four.
  for (float yaw : {0.f, 90.f})
    Part(rotor, "Blade", PrimitiveType::Box, {0, 0.04f, 0}, {0.3f, 0.06f, 8}, dark,
         Euler(0, yaw, 0));
  // Ends 2.6 below the hull's centre, which is 1.6 above the root.
  Line(hull, {0, -1.2f, 0}, {0, -2.6f, 0}, dark);
}

}  // namespace sf::support_scene
