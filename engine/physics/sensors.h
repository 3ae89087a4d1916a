#pragma once
#include <cstdint>
#include <span>
#include <vector>

#include "engine/core/object.h"
#include "engine/physics/collision_layers.h"
#include "engine/physics/proximity_index.h"
#include "engine/physics/trigger_tracker.h"

namespace sf {

class Collider;
class SensorSphere;

// The enabled sensor spheres of a physics world and what each one touches. Once a step it
// rebuilds the proximity index, finds each sensor's colliders and sends that step's calls:
// every exit, then every enter, sensors in the order they were enabled; a sensor's exits in
// the order its contacts began, its enters in the colliders' registration order. Buffers
// are kept from step to step, so a warm step allocates nothing. Candidates are kept from step
// to step with a margin, so most steps test only those.
class Sensors {
 public:
  void Add(SensorSphere& sensor);
  void Remove(SensorSphere& sensor);
  void Step(std::span<Collider* const> colliders, const CollisionLayers& layers);

  // Lets go of a collider that leaves the physics world.
  void Forget(Collider& c) { index_.Forget(c); }
  const ProximityIndex& index() const { return index_; }
  size_t contactCount() const { return contacts_.size(); }

 private:
  struct Entry {
    SensorSphere* sensor;
    uint64_t serial;
    uint32_t first = 0, count = 0;  // its contacts in contacts_
    // This step's sphere and mask, and those its candidates were gathered for.
    Vec3 centre{0};
    float radius = 0;
    uint32_t mask = 0;
    Vec3 builtCentre{0};
    float builtRadius = 0;
    uint32_t builtMask = 0;
    uint32_t candidatesFirst = 0, candidatesCount = 0;  // in candidates_
  };
  struct Contact {
    uint32_t handle;
    uint32_t generation;  // of the handle when the contact began
  };
  struct Event {
    WeakRef<SensorSphere> sensor;
    uint64_t sensorSerial;
    WeakRef<Collider> other;
    uint64_t otherSerial;
  };

  void Place(Entry& e, const CollisionLayers& layers);
  bool CandidatesHold();
  void Gather(Entry& e);
  void Find(Entry& e);
  uint32_t NextStamp();
  void Deliver(std::vector<Event>& events, TriggerPhase phase);

  ProximityIndex index_;
  std::vector<Entry> sensors_;  // in registration order
  uint64_t nextSerial_ = 1;
  std::vector<Contact> contacts_, next_;
  // Per index handle, the mark of the last sensor pass that met it (see Find).
  std::vector<uint32_t> marks_;
  uint32_t stamp_ = 0;
  std::vector<Contact> entered_;
  std::vector<Event> exits_, enters_;
  // Each sensor's colliders within its radius plus kMargin, gathered for all sensors at once
  // and kept while nothing can have moved across the margin since (see CandidatesHold).
  static constexpr float kMargin = 1.0f;
  std::vector<uint32_t> candidates_;
  std::vector<ProximityIndex::Placed> anchors_;  // by handle, as gathered
  uint64_t anchorsVersion_ = 0;
  bool gathered_ = false;
};

}  // namespace sf
