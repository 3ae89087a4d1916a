#include "engine/physics/sensors.h"

#include <algorithm>

#include "engine/physics/collider.h"
#include "engine/physics/physics_engine.h"
#include "engine/physics/sensor_sphere.h"
#include "engine/physics/trigger_delivery.h"
#include "engine/scene/game_object.h"

namespace sf {
namespace {

// Whether the object is the sensor's own or one above it (the unit's own body).
bool OnOwnLine(const SensorSphere& sensor, const GameObject* object) {
  for (const Transform* t = &sensor.transform(); t; t = t->parent())
    if (&t->gameObject() == object) return true;
  return false;
}

}  // namespace

void Sensors::Add(SensorSphere& sensor) {
  if (sensor.serial_) return;
  sensor.serial_ = nextSerial_++;
  sensors_.push_back({&sensor, sensor.serial_});
}

void Sensors::Remove(SensorSphere& sensor) {
  // Serials grow with registration, so the list is sorted by them.
  auto it = std::lower_bound(sensors_.begin(), sensors_.end(), sensor.serial_,
                             [](const Entry& e, uint64_t serial) { return e.serial < serial; });
  if (it != sensors_.end() && it->sensor == &sensor) sensors_.erase(it);
  sensor.serial_ = 0;
}

uint32_t Sensors::NextStamp() {
  stamp_ += 2;
  if (stamp_ < 2) {  // wrapped: old marks could pass for new ones
    std::fill(marks_.begin(), marks_.end(), 0);
    stamp_ = 2;
  }
  return stamp_;
}

void Sensors::Step(std::span<Collider* const> colliders, const CollisionLayers& layers) {
  index_.Rebuild(colliders);
  if (marks_.size() < index_.handleCount()) marks_.resize(index_.handleCount(), 0);
  next_.clear();
  for (size_t i = 0; i < sensors_.size(); ++i) {
    if (i + kPrefetchAhead < sensors_.size()) Prefetch(*sensors_[i + kPrefetchAhead].sensor);
    Find(sensors_[i], layers);
  }
  contacts_.swap(next_);
  Deliver(exits_, TriggerPhase::Exit);
  Deliver(enters_, TriggerPhase::Enter);
}

void Sensors::Find(Entry& e, const CollisionLayers& layers) {
  const SensorSphere& sensor = *e.sensor;
  // Marks: `was` for an old contact still in the world, `was + 1` once found again.
  const uint32_t was = NextStamp();
  const std::span<const Contact> old(contacts_.data() + e.first, e.count);
  for (const Contact& c : old)
    if (index_.Holds(c.handle, c.generation)) marks_[c.handle] = was;

  const Transform& t = sensor.transform();
  const Vec3 scale = glm::abs(t.lossyScale());
  const float radius = std::max(0.0f, sensor.radius_ * std::max({scale.x, scale.y, scale.z}));
  const int layer = sensor.gameObject().layer();
  const uint32_t mask = layers.CollisionMask(CollisionLayers::IsValid(layer) ? layer : 0);
  entered_.clear();
  index_.ForEachHandleNear(t.TransformPoint(sensor.center_), radius, mask, [&](uint32_t handle) {
    uint32_t& mark = marks_[handle];
    if (mark == was)
      mark = was + 1;
    else
      entered_.push_back({handle, index_.generation(handle)});
  });

  const uint32_t first = static_cast<uint32_t>(next_.size());
  for (const Contact& c : old) {
    const uint32_t mark = marks_[c.handle];
    if (mark == was + 1)
      next_.push_back(c);
    else if (mark == was)
      exits_.push_back({e.sensor, e.serial, index_.collider(c.handle), index_.serial(c.handle)});
    // else it left the world: no exit
  }
  std::sort(entered_.begin(), entered_.end(), [&](const Contact& a, const Contact& b) {
    return index_.serial(a.handle) < index_.serial(b.handle);
  });
  for (const Contact& c : entered_) {
    // Checked on entering only: a contact that began stays off the sensor's own line.
    if (OnOwnLine(sensor, index_.object(c.handle))) continue;
    next_.push_back(c);
    enters_.push_back({e.sensor, e.serial, index_.collider(c.handle), index_.serial(c.handle)});
  }
  e.first = first;
  e.count = static_cast<uint32_t>(next_.size()) - first;
}

void Sensors::Deliver(std::vector<Event>& events, TriggerPhase phase) {
  for (const Event& e : events) {
    auto live = [&] {
      const SensorSphere* s = e.sensor.Get();
      const Collider* other = e.other.Get();
      return s && s->serial_ == e.sensorSerial && other &&
             other->registrationSerial() == e.otherSerial;
    };
    if (live()) SendTriggerHook(e.sensor->gameObject(), phase, *e.other, live);
  }
  events.clear();
}

}  // namespace sf
