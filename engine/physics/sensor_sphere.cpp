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

void SensorSphere::SetRadius(float radius) {
  radius_ = radius;
  Reshaped();
}

void SensorSphere::SetCenter(Vec3 center) {
  center_ = center;
  Reshaped();
}

// The physics world keeps a copy of the size, read again only when told.
void SensorSphere::Reshaped() {
  if (!serial_) return;
  if (PhysicsEngine* e = PhysicsEngine::Find(*this)) e->ReshapeSensor(*this);
}

}  // namespace sf
