#pragma once
#include <cstdint>
#include <limits>
#include <memory>

#include "engine/core/math.h"
#include "engine/scene/component.h"

namespace sf {

class Navigation;
struct NavTarget;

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
  bool SetDestination(Vec3 target);
  // Teleports to the mesh point nearest position and forgets the path; false, with the
  // agent left as it was, when no mesh point is near.
  bool Warp(Vec3 position);

  // The destination as placed on the mesh.
  Vec3 destination() const { return destination_; }
  bool hasPath() const { return hasPath_; }
  bool isOnNavMesh() const { return polyRef_ != 0; }
  // Metres along the path still to walk; infinity without a path.
  float remainingDistance() const {
    return hasPath_ ? remaining_ : std::numeric_limits<float>::infinity();
  }
  // Metres per second actually moved in the last navigation step.
  Vec3 velocity() const { return velocity_; }

  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class Crowd;

  Navigation* navigation_ = nullptr;  // set while registered
  size_t slot_ = 0;                   // index in the crowd
  uint32_t polyRef_ = 0;              // the mesh polygon under the agent, 0 when off the mesh
  Vec3 navPosition_{0};               // position on the mesh
  Vec3 written_{0};                   // Transform position the crowd last wrote
  uint64_t writtenStamp_ = 0;         // the Transform's change stamp as the crowd left it
  Vec2 facing_{0, 1};                 // x-z direction of the yaw the crowd last wrote or read
  Vec3 velocity_{0};
  Vec3 destination_{0};
  std::shared_ptr<NavTarget> target_;
  bool hasPath_ = false;
  bool arrived_ = false;  // within stopping distance, or queued behind one that is
  // Steering among neighbours as of the agent's last turn to steer, for the steps between.
  bool nearCamera_ = true;
  bool gathered_ = false;  // it arrived by bumping into the gathered crowd
  Vec2 veer_{1, 0};        // cosine and sine of its turn away from the wanted direction
  float remaining_ = 0;
  Vec3 corner_{0};           // the next turn of the path
  float cornerTail_ = 0;     // metres from the corner on to the destination
  uint32_t cornerPoly_ = 0;  // the polygon the corner was found from, 0 when stale
};

}  // namespace sf
