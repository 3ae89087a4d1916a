#include "engine/physics/sensor_sphere.h"

#include "engine/physics/physics_engine.h"

namespace sf {

SensorSphere::~SensorSphere() {
  if (!serial_) return;
  if (PhysicsEngine* e = PhysicsEngine::Find(*this)) e->sensors.Remove(*this);
}

void SensorSphere::OnEnable() { PhysicsEngine::Of(*this).sensors.Add(*this); }

void SensorSphere::OnDisable() {
  if (serial_) PhysicsEngine::Of(*this).sensors.Remove(*this);
}

}  // namespace sf
