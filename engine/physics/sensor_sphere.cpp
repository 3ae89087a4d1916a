#include "engine/physics/sensor_sphere.h"

#include "engine/physics/physics_engine.h"

namespace sf {

SensorSphere::~SensorSphere() {
  if (!serial_) return;
  if (PhysicsEngine* e = PhysicsEngine::Find(*this)) e->RemoveSensor(*this);
}

void SensorSphere::OnEnable() { PhysicsEngine::Of(*this).AddSensor(*this); }

void SensorSphere::OnDisable() {
  if (serial_) PhysicsEngine::Of(*this).RemoveSensor(*this);
}

}  // namespace sf
