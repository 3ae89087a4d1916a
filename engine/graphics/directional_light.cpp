/*
 * Enabling lists the light with its world's Graphics, where sun() finds it; disabling unlists it.
 */
#include "engine/graphics/directional_light.h"

#include "engine/graphics/graphics.h"

namespace sf {

void DirectionalLight::OnEnable() { world().Get<Graphics>().lights().Add(*this); }
void DirectionalLight::OnDisable() { world().Get<Graphics>().lights().Remove(*this); }

}  // namespace sf
