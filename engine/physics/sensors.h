#pragma once
#include <array>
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
class Transform;

// The enabled sensor spheres of a physics world and what each one touches. Once a step it
// brings the proximity index up to date, finds each sensor's colliders and sends that step's calls:
// every exit, then every enter, sensors in the order they were enabled; a sensor's exits in
// the order its contacts began, its enters in the colliders' registration order. Buffers
// are kept from step to step, so a warm step allocates nothing.
//
// Each sensor keeps its candidates (the colliders within its radius plus a margin) from
// step to step, those within the margin of its rim sorted by how far they were from it, and
// while nothing can have moved across the margin it tests only those that can have crossed
// the rim since. A collider that comes into the index makes only the sensors near it gather
// again, and one that goes ends its contacts where they are met.
class Sensors {
 public:
  void Add(SensorSphere& sensor);
  void Remove(SensorSphere& sensor);
  // The sensor's radius or centre changed.
  void Reshape(SensorSphere& sensor);
  // With the index read anew from colliders (the registered ones), or when `refresh`, with
  // only those read again and the others as placed since.
  void Step(std::span<Collider* const> colliders, bool refresh, const CollisionLayers& layers);
  // Places a solid collider in the index ahead of the step.
  void Place(Collider& c, ColliderNative& n, const btTransform& pose) { index_.Place(c, n, pose); }

  // Lets go of a collider that leaves the physics world.
  void Forget(Collider& c) { index_.Forget(c); }
  // The index as of the last step, ready for queries.
  const ProximityIndex& index() {
    index_.BuildGrids();
    return index_;
  }
  size_t contactCount() const;

 private:
  struct Entry {
    SensorSphere* sensor;
    uint64_t serial;
    // What the sphere was placed from, so that a move of the unit above reads only the
    // parent's world pose: the sensor Transform's own stamp (0 to read the sensor, its
    // Transform and its layer again: its size or the layers changed), its parent (for asking
    // ahead) and the parent's stamp, the centre in the parent's space, the sensor's radius and
    // its Transform's local scale.
    const Transform* transform;
    const Transform* parent = nullptr;
    uint64_t ownStamp = 0;
    uint64_t parentStamp = 0;
    Vec3 parentCentre{0};
    float sphereRadius = 0;
    Vec3 ownScale{1};
    // This step's sphere and mask, and those its candidates were gathered for.
    Vec3 centre{0};
    float radius = 0;
    uint32_t mask = 0;
    Vec3 builtCentre{0};
    float builtRadius = 0;
    uint32_t builtMask = 0;
    // How far any candidate's distance to the rim may have moved since gathering: its own
    // move and change of radius, the largest drift on its layers (`most`), and that drift
    // when it gathered, as drifts run from the anchors.
    float bound = 0;
    float most = 0;
    float anchorDrift = 0;
    uint32_t candidatesFirst = 0, candidatesCount = 0;  // in candidates_
    uint32_t tested = 0;     // the leading candidates, nearest the rim, tested every step
    uint32_t lastBegan = 0;  // numbers its contacts in the order they began
    bool gather = true;      // to gather again this step
  };
  struct Candidate {
    uint32_t handle;
    uint32_t generation;  // of the handle when gathered
    float rim;            // how far outside the rim it was at gathering, below 0 inside
    uint32_t began;       // of its contact; 0 while not touching
  };
  struct Exit {
    uint32_t began;
    uint32_t handle;
  };
  struct Event {
    WeakRef<SensorSphere> sensor;
    uint64_t sensorSerial;
    WeakRef<Collider> other;
    uint64_t otherSerial;
  };

  Entry* Find(const SensorSphere& sensor);
  void Place(Entry& e, const CollisionLayers& layers);
  void PlaceAnew(Entry& e, const CollisionLayers& layers);
  bool CandidatesHold();
  bool SensorHolds(Entry& e);
  void MarkNearArrivals();
  void Regather(Entry& e, std::vector<Candidate>& into, float anchorDrift);
  void Retest(Entry& e);
  // Notes the enters and exits of those candidates that came in or went out.
  void Judge(Entry& e, std::span<Candidate> candidates);
  void Send(Entry& e);
  uint32_t NextStamp();
  void Deliver(std::vector<Event>& events, TriggerPhase phase);

  ProximityIndex index_;
  uint64_t layersRevision_ = 0;  // of the layers the sensors were placed for
  std::vector<Entry> sensors_;   // in registration order; a removed one's sensor is null
  bool removed_ = false;
  uint64_t nextSerial_ = 1;
  // Each sensor's candidates, and the next set while all gather. A sensor that gathers alone
  // puts its own at the end of candidates_.
  std::vector<Candidate> candidates_, gathered_;
  bool fresh_ = false;  // whether all have gathered since the anchors were set
  // By handle, where drifts are measured from: as at the last time all gathered, or when
  // the handle came or went since.
  std::vector<ProximityIndex::Placed> anchors_;
  std::vector<uint32_t> anchorGenerations_;
  std::vector<uint32_t> arrived_;  // handles that came this step
  // This step's largest drift on each layer, and on the layers of the last mask asked for.
  std::array<float, CollisionLayers::kCount> drift_{};
  static constexpr uint64_t kNoMask = ~uint64_t{0};
  uint64_t mostMask_ = kNoMask;
  float most_ = 0;
  std::vector<Candidate> held_;  // a gathering sensor's contacts before it gathers
  // How many entries ahead a sensor's Transform is asked for: placing one that only moved with
  // its unit is quick, so the memory must be asked for early.
  static constexpr size_t kPlaceAhead = 16;
  static constexpr float kMargin = 2.0f;
  static constexpr float kSlack = 0.01f;      // room for rounding in the distances
  static constexpr size_t kArrivalsMet = 16;  // colliders coming in one step, at most
  // Per index handle, the mark of the last regather that met it, and what it carried over.
  std::vector<uint32_t> marks_, carried_;
  uint32_t stamp_ = 0;
  // A sensor's changes of this step, then every sensor's calls.
  std::vector<Candidate*> entered_;
  std::vector<Exit> exited_;
  std::vector<Event> exits_, enters_;
};

}  // namespace sf
