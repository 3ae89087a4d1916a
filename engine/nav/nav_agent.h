#pragma once
#include <cstdint>
#include <limits>
#include <memory>

#include "engine/core/math.h"
#include "engine/core/prefetch.h"
#include "engine/scene/component.h"

namespace sf {

class Navigation;
class Transform;
struct NavTarget;

// An agent's walking state. The crowd keeps it in slot order, apart from the agents, so that
// its passes over thousands walk memory in order.
struct NavWalk {
  Transform* transform = nullptr;
  uint64_t writtenStamp = 0;  // the Transform's change stamp as the crowd left it
  Vec3 position{0};           // on the mesh
  uint32_t polyRef = 0;       // the mesh polygon under the agent, 0 when off the mesh
  Vec3 velocity{0};
  // The agent's settings as of this step.
  float radius = 0, speed = 0, angularSpeed = 0, stoppingDistance = 0;
  bool isStopped = false, updateRotation = true;
  bool arrived = false;  // within stopping distance, or queued behind one that is
  // Far from the camera an agent moves only on its turns, covering the time since its last
  // move; one whose request changed moves on the next step all the same.
  bool nearCamera = true;
  bool due = true;
  uint8_t phase = 0;  // which steps are its turns
  float owed = 0;     // seconds since its last move
  // Steering among neighbours as of the agent's last turn to steer, for the steps between.
  bool gathered = false;  // it arrived by bumping into the gathered crowd
  Vec2 veer{1, 0};        // cosine and sine of its turn away from the wanted direction
  Vec2 facing{0, 1};      // x-z direction of the yaw the crowd last wrote or read
  Vec3 desired{0};        // this step's wanted velocity
  Vec3 written{0};        // Transform position the crowd last wrote
};

// Walks its object over the world's navigation mesh toward a destination, steering around
// other agents. Moves the Transform in the navigation phase of each frame; while disabled
// or inactive it neither moves nor blocks others.
class NavAgent : public Component {
 public:
  ~NavAgent() override;

  float speed = 3.5f;             // metres per second
  float angularSpeed = 120.0f;    // degrees per second the object turns toward its motion
  float stoppingDistance = 0.0f;  // arrives this far (along the path) from the destination
  float radius = 0.5f;            // kept apart from other agents by their radii
  bool isStopped = false;         // holds still and keeps its path; others walk around it
  bool updateRotation = true;     // turns the Transform toward the direction of motion

  // Asks for a walk to target; a target off the mesh is moved to the nearest mesh point.
  // False (and the agent stands) when the agent is not on the mesh, the target is far
  // from it or not a finite point, or no path leads there.
  bool SetDestination(Vec3 target) {
    // Game code re-sends its destination every frame: that is answered here, inline.
    if (navigation_ && onMesh_ && hasPath_ && target == asked_) return true;
    return AskCrowd(target);
  }
  // Teleports to the mesh point nearest position and forgets the path; false, with the
  // agent left as it was, when no mesh point is near.
  bool Warp(Vec3 position);

  // Asks memory for what a caller's per-frame requests read: the settings, and what a
  // re-sent destination is answered from.
  void PrefetchRequest() const { PrefetchSpan(this, &destination_); }

  // The destination as placed on the mesh.
  Vec3 destination() const { return destination_; }
  bool hasPath() const { return hasPath_; }
  bool isOnNavMesh() const { return onMesh_; }
  // Metres along the path still to walk; infinity without a path.
  float remainingDistance() const {
    return hasPath_ ? remaining_ : std::numeric_limits<float>::infinity();
  }
  // Metres per second actually moved in the agent's last move (far from the camera it moves
  // every other step).
  Vec3 velocity() const;

  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class Crowd;

  bool AskCrowd(Vec3 target);  // the rest of SetDestination

  // What the crowd reads of the agent each step, and what re-sent destinations are answered
  // from, leads the agent's own part.
  Navigation* navigation_ = nullptr;  // set while registered
  size_t slot_ = 0;                   // index in the crowd
  uint64_t targetKey_ = 0;            // target_'s key, read without touching the target
  std::shared_ptr<NavTarget> target_;
  bool hasPath_ = false;  // implies a target
  bool onMesh_ = false;   // as the crowd's polygon under the agent
  Vec3 asked_{0};         // a point asked for whose key is targetKey_
  float remaining_ = 0;
  Vec3 corner_{0};           // the next turn of the path
  float cornerTail_ = 0;     // metres from the corner on to the destination
  uint32_t cornerPoly_ = 0;  // the polygon the corner was found from, 0 when stale
  Vec3 destination_{0};
  NavWalk parked_;  // the walking state while out of the crowd, taken up again on joining
};

}  // namespace sf
