#include "engine/physics/sensors.h"

#include <algorithm>
#include <array>
#include <bit>

#include "engine/core/prefetch.h"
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

// What placing a sensor reads when only the unit above it moved: the first line of its
// Transform, for the stamp, and the parent's world pose and scale. Both are named by the
// entry, so they are asked for together.
void PrefetchForPlace(const Transform* transform, const Transform* parent) {
  __builtin_prefetch(transform);
  if (parent) PrefetchLines(parent, Transform::kPoseBytes);
}

}  // namespace

void Sensors::Add(SensorSphere& sensor) {
  if (sensor.serial_) return;
  sensor.serial_ = nextSerial_++;
  sensors_.push_back({&sensor, sensor.serial_, &sensor.transform()});
}

Sensors::Entry* Sensors::Find(const SensorSphere& sensor) {
  // Serials grow with registration, so the list is sorted by them.
  auto it = std::lower_bound(sensors_.begin(), sensors_.end(), sensor.serial_,
                             [](const Entry& e, uint64_t serial) { return e.serial < serial; });
  return it != sensors_.end() && it->sensor == &sensor ? &*it : nullptr;
}

void Sensors::Remove(SensorSphere& sensor) {
  if (Entry* e = Find(sensor)) {
    // Let go at the next step: many leave at once when a battle ends.
    e->sensor = nullptr;
    removed_ = true;
  }
  sensor.serial_ = 0;
}

void Sensors::Reshape(SensorSphere& sensor) {
  if (Entry* e = Find(sensor)) e->ownStamp = 0;
}

size_t Sensors::contactCount() const {
  size_t count = 0;
  for (const Entry& e : sensors_) {
    if (!e.sensor) continue;
    for (uint32_t i = 0; i < e.candidatesCount; ++i) {
      const Candidate& c = candidates_[e.candidatesFirst + i];
      count += c.began && index_.Holds(c.handle, c.generation);
    }
  }
  return count;
}

uint32_t Sensors::NextStamp() {
  stamp_ += 2;
  if (stamp_ < 2) {  // wrapped: old marks could pass for new ones
    std::fill(marks_.begin(), marks_.end(), 0);
    stamp_ = 2;
  }
  return stamp_;
}

void Sensors::Step(std::span<Collider* const> colliders, bool refresh,
                   const CollisionLayers& layers) {
  if (removed_) {
    std::erase_if(sensors_, [](const Entry& e) { return !e.sensor; });
    removed_ = false;
  }
  if (refresh)
    index_.Refresh(colliders);
  else
    index_.Rebuild(colliders);
  if (marks_.size() < index_.handleCount()) {
    marks_.resize(index_.handleCount(), 0);
    carried_.resize(index_.handleCount());
  }
  if (layers.revision() != layersRevision_) {
    layersRevision_ = layers.revision();
    for (Entry& e : sensors_) e.ownStamp = 0;
  }
  // Each sensor's part of whether the candidates hold is checked as it is placed, while its
  // entry is at hand.
  bool hold = CandidatesHold();
  mostMask_ = kNoMask;
  for (size_t i = 0; i < sensors_.size(); ++i) {
    if (i + kPlaceAhead < sensors_.size()) {
      const Entry& ahead = sensors_[i + kPlaceAhead];
      PrefetchForPlace(ahead.transform, ahead.parent);
    }
    Entry& e = sensors_[i];
    Place(e, layers);
    hold = hold && SensorHolds(e);
  }
  if (hold) {
    MarkNearArrivals();
    size_t kept = 0;
    for (Entry& e : sensors_) {
      if (e.gather) {
        index_.BuildGrids();
        Regather(e, candidates_, e.most);
      } else {
        Retest(e);
      }
      kept += e.candidatesCount;
    }
    // Those that gathered alone left their old candidates behind: all gather once there
    // are more of those than of the kept.
    if (candidates_.size() > 2 * kept + 1024) fresh_ = false;
  } else {
    index_.BuildGrids();
    gathered_.clear();
    for (Entry& e : sensors_) Regather(e, gathered_, 0);
    candidates_.swap(gathered_);
    anchors_.resize(index_.handleCount());
    anchorGenerations_.resize(index_.handleCount());
    for (uint32_t h = 0; h < anchors_.size(); ++h) {
      anchors_[h] = index_.placed(h);
      anchorGenerations_[h] = index_.generation(h);
    }
    fresh_ = true;
  }
  Deliver(exits_, TriggerPhase::Exit);
  Deliver(enters_, TriggerPhase::Enter);
}

void Sensors::Place(Entry& e, const CollisionLayers& layers) {
  if (e.transform->ownChangeStamp() != e.ownStamp) return PlaceAnew(e, layers);
  // Its Transform, and so its parent, stayed: the sphere moves with the parent's pose.
  const Transform* parent = e.parent;
  if (!parent) return;
  const uint64_t stamp = parent->changeStamp();
  if (stamp == e.parentStamp) return;
  e.parentStamp = stamp;
  // Composed as a Transform composes a child's world pose: a sphere about the object's
  // origin (the usual) comes out exactly where the sensor's own pose would put it.
  const Mat4& up = parent->localToWorldMatrix();
  const Vec3 at = e.parentCentre;
  e.centre = Vec3(up[0] * at.x + up[1] * at.y + up[2] * at.z + up[3]);
  const Vec3 scale = glm::abs(parent->lossyScale() * e.ownScale);
  e.radius = std::max(0.0f, e.sphereRadius * std::max({scale.x, scale.y, scale.z}));
}

void Sensors::PlaceAnew(Entry& e, const CollisionLayers& layers) {
  const SensorSphere& sensor = *e.sensor;
  const Transform& t = *e.transform;
  e.ownStamp = t.ownChangeStamp();
  e.parent = t.parent();
  e.parentStamp = e.parent ? e.parent->changeStamp() : 0;
  e.sphereRadius = sensor.radius_;
  e.ownScale = t.localScale();
  e.parentCentre = t.localPosition() + t.localRotation() * (t.localScale() * sensor.center_);
  const Vec3 scale = AbsScale(sensor);
  e.radius = std::max(0.0f, sensor.radius_ * std::max({scale.x, scale.y, scale.z}));
  e.centre = t.TransformPoint(sensor.center_);
  const int layer = t.layer();
  e.mask = layers.CollisionMask(CollisionLayers::IsValid(layer) ? layer : 0);
}

// Whether every collider that can overlap a sensor now is among its candidates or came near
// it this step (arrived_): a volume within its radius now was within radius + margin at
// gathering unless the sensor's move, its change of radius and the drifts on the layers it
// meets (see Entry::bound) add up to the margin. The bound is also how far its candidates'
// distances to the rim may have moved. This is the colliders' side: it notes the drifts on
// each layer, and SensorHolds each sensor's.
bool Sensors::CandidatesHold() {
  if (!fresh_) return false;
  const size_t handles = index_.handleCount();
  anchors_.resize(handles);  // a new handle comes from absent
  anchorGenerations_.resize(handles);
  arrived_.clear();
  drift_.fill(0);
  for (uint32_t h = 0; h < handles; ++h) {
    const ProximityIndex::Placed& then = anchors_[h];
    const ProximityIndex::Placed& now = index_.placed(h);
    if (index_.generation(h) != anchorGenerations_[h] || (!then.present && now.present)) {
      anchors_[h] = now;
      anchorGenerations_[h] = index_.generation(h);
      if (now.present) arrived_.push_back(h);
      continue;
    }
    const float d = index_.Drift(h, then);
    if (!(d < kMargin)) return false;
    if (then.present) drift_[then.layer] = std::max(drift_[then.layer], d);
  }
  // Many coming at once (a level filling up) are met sooner by all gathering.
  return arrived_.size() <= kArrivalsMet;
}

bool Sensors::SensorHolds(Entry& e) {
  if (e.mask != mostMask_) {  // most sensors share a few masks
    mostMask_ = e.mask;
    most_ = 0;
    for (uint32_t bits = e.mask; bits; bits &= bits - 1)
      most_ = std::max(most_, drift_[std::countr_zero(bits)]);
  }
  e.most = most_;
  if (e.gather) return true;  // new: it gathers anyway
  if (e.mask != e.builtMask) return false;
  e.bound = glm::length(e.centre - e.builtCentre) + e.most + e.anchorDrift +
            std::abs(e.radius - e.builtRadius);
  return e.bound < kMargin - kSlack;
}

// A collider that came can reach a sensor before the sensor next gathers only if it is now
// within the sensor's radius, margin and bound.
void Sensors::MarkNearArrivals() {
  for (uint32_t h : arrived_) {
    const int layer = index_.placed(h).layer;
    for (Entry& e : sensors_)
      if (!e.gather && (e.mask >> layer & 1) &&
          index_.Clearance(h, e.centre) < e.radius + kMargin + e.bound + kSlack)
        e.gather = true;
  }
}

// Gathers the sensor's candidates anew at the end of `into`, carrying over its contacts, and
// judges every one. anchorDrift: the largest drift on its layers, or 0 when the anchors are
// set anew with this gathering.
void Sensors::Regather(Entry& e, std::vector<Candidate>& into, float anchorDrift) {
  const SensorSphere& sensor = *e.sensor;
  // Marks: `was` for a contact still in the world, `was + 1` once gathered again. A contact
  // whose collider left the world ends without an exit.
  const uint32_t was = NextStamp();
  held_.clear();
  for (uint32_t i = 0; i < e.candidatesCount; ++i) {
    const Candidate& c = candidates_[e.candidatesFirst + i];
    if (!c.began || !index_.Holds(c.handle, c.generation)) continue;
    marks_[c.handle] = was;
    carried_[c.handle] = c.began;
    held_.push_back(c);
  }

  const uint32_t first = static_cast<uint32_t>(into.size());
  index_.ForEachHandleNear(e.centre, e.radius + kMargin, e.mask, [&](uint32_t h, float clearance) {
    Candidate c{h, index_.generation(h), clearance - e.radius, 0};
    if (marks_[h] == was) {
      marks_[h] = was + 1;
      c.began = carried_[h];
    } else if (c.rim < 0 && OnOwnLine(sensor, index_.object(h))) {
      c.rim = -0.0f;  // tested every step, where entering skips it
    }
    into.push_back(c);
  });
  // Only those within the margin of the rim can cross it before the next gathering.
  const std::span<Candidate> now(into.data() + first, into.size() - first);
  const auto rimEnd = std::partition(now.begin(), now.end(),
                                     [](const Candidate& c) { return std::abs(c.rim) < kMargin; });
  std::sort(now.begin(), rimEnd, [](const Candidate& a, const Candidate& b) {
    return std::abs(a.rim) < std::abs(b.rim);
  });
  e.candidatesFirst = first;
  e.candidatesCount = static_cast<uint32_t>(now.size());
  e.builtCentre = e.centre;
  e.builtRadius = e.radius;
  e.builtMask = e.mask;
  e.anchorDrift = anchorDrift;
  e.tested = 0;
  e.gather = false;

  for (const Candidate& c : held_)
    if (marks_[c.handle] == was) exited_.push_back({c.began, c.handle});
  Judge(e, now);
  Send(e);
}

// Tests the candidates that can have crossed the rim since gathering; the others are where
// they were then.
void Sensors::Retest(Entry& e) {
  const std::span<Candidate> all(candidates_.data() + e.candidatesFirst, e.candidatesCount);
  const float reach = e.bound + kSlack;  // below kMargin
  while (e.tested < all.size() && std::abs(all[e.tested].rim) < reach) ++e.tested;
  Judge(e, all.first(e.tested));
  if (!entered_.empty() || !exited_.empty()) Send(e);
}

void Sensors::Judge(Entry& e, std::span<Candidate> candidates) {
  for (Candidate& c : candidates) {
    if (!index_.Holds(c.handle, c.generation)) {
      c.began = 0;  // it left the world: no exit
      continue;
    }
    if (index_.Overlaps(c.handle, e.centre, e.radius) == (c.began != 0)) continue;
    if (!c.began) {
      entered_.push_back(&c);
    } else {
      exited_.push_back({c.began, c.handle});
      c.began = 0;
    }
  }
}

void Sensors::Send(Entry& e) {
  std::sort(exited_.begin(), exited_.end(),
            [](const Exit& a, const Exit& b) { return a.began < b.began; });
  for (const Exit& x : exited_)
    exits_.push_back({e.sensor, e.serial, index_.collider(x.handle), index_.serial(x.handle)});
  std::sort(entered_.begin(), entered_.end(), [&](const Candidate* a, const Candidate* b) {
    return index_.serial(a->handle) < index_.serial(b->handle);
  });
  for (Candidate* c : entered_) {
    // Checked on entering only: a contact that began stays off the sensor's own line.
    if (OnOwnLine(*e.sensor, index_.object(c->handle))) continue;
    c->began = ++e.lastBegan;
    enters_.push_back({e.sensor, e.serial, index_.collider(c->handle), index_.serial(c->handle)});
  }
  exited_.clear();
  entered_.clear();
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
