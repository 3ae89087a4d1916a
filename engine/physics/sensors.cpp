#include "engine/physics/sensors.h"

#include <algorithm>
#include <array>
#include <bit>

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
  gathered_ = false;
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
  for (size_t i = 0; i < sensors_.size(); ++i) {
    if (i + kPrefetchAhead < sensors_.size()) Prefetch(*sensors_[i + kPrefetchAhead].sensor);
    Place(sensors_[i], layers);
  }
  if (!CandidatesHold()) {
    candidates_.clear();
    anchors_.resize(index_.handleCount());
    for (uint32_t h = 0; h < anchors_.size(); ++h) anchors_[h] = index_.placed(h);
    anchorsVersion_ = index_.handleVersion();
    for (Entry& e : sensors_) Gather(e);
    gathered_ = true;
  }
  next_.clear();
  for (Entry& e : sensors_) Find(e);
  contacts_.swap(next_);
  Deliver(exits_, TriggerPhase::Exit);
  Deliver(enters_, TriggerPhase::Enter);
}

void Sensors::Place(Entry& e, const CollisionLayers& layers) {
  const SensorSphere& sensor = *e.sensor;
  const Transform& t = sensor.transform();
  const Vec3 scale = AbsScale(sensor);
  e.radius = std::max(0.0f, sensor.radius_ * std::max({scale.x, scale.y, scale.z}));
  e.centre = t.TransformPoint(sensor.center_);
  const int layer = sensor.gameObject().layer();
  e.mask = layers.CollisionMask(CollisionLayers::IsValid(layer) ? layer : 0);
}

// Whether every collider that can overlap a sensor now is among its candidates: a volume
// within its radius now was within radius + margin at gathering unless the sensor's move,
// its growth and the largest move on the layers it meets add up to the margin.
bool Sensors::CandidatesHold() {
  if (!gathered_ || anchorsVersion_ != index_.handleVersion() ||
      anchors_.size() != index_.handleCount())
    return false;
  std::array<float, CollisionLayers::kCount> drift{};
  for (uint32_t h = 0; h < anchors_.size(); ++h) {
    const float d = index_.Drift(h, anchors_[h]);
    if (!(d < kMargin)) return false;
    if (anchors_[h].present) drift[anchors_[h].layer] = std::max(drift[anchors_[h].layer], d);
  }
  // Room for rounding in the distances.
  constexpr float kSlack = 0.01f;
  for (const Entry& e : sensors_) {
    if (e.mask != e.builtMask) return false;
    float most = 0;
    for (uint32_t bits = e.mask; bits; bits &= bits - 1)
      most = std::max(most, drift[std::countr_zero(bits)]);
    const float bound = glm::length(e.centre - e.builtCentre) + most + e.radius - e.builtRadius;
    if (!(bound < kMargin - kSlack)) return false;
  }
  return true;
}

void Sensors::Gather(Entry& e) {
  e.candidatesFirst = static_cast<uint32_t>(candidates_.size());
  index_.ForEachHandleNear(e.centre, e.radius + kMargin, e.mask,
                           [&](uint32_t handle) { candidates_.push_back(handle); });
  e.candidatesCount = static_cast<uint32_t>(candidates_.size()) - e.candidatesFirst;
  // In handle order the tests of each step walk memory forwards.
  std::sort(candidates_.begin() + e.candidatesFirst, candidates_.end());
  e.builtCentre = e.centre;
  e.builtRadius = e.radius;
  e.builtMask = e.mask;
}

void Sensors::Find(Entry& e) {
  const SensorSphere& sensor = *e.sensor;
  // Marks: `was` for an old contact still in the world, `was + 1` once found again.
  const uint32_t was = NextStamp();
  const std::span<const Contact> old(contacts_.data() + e.first, e.count);
  for (const Contact& c : old)
    if (index_.Holds(c.handle, c.generation)) marks_[c.handle] = was;

  entered_.clear();
  for (uint32_t i = 0; i < e.candidatesCount; ++i) {
    const uint32_t handle = candidates_[e.candidatesFirst + i];
    if (!index_.OverlapsHandle(handle, e.centre, e.radius)) continue;
    uint32_t& mark = marks_[handle];
    if (mark == was)
      mark = was + 1;
    else
      entered_.push_back({handle, index_.generation(handle)});
  }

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
