#pragma once
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "engine/scene/world.h"

namespace sf {

class Animator;

// Steps every enabled animator in the animation phase, in the order they were enabled.
// Animators far from the main camera keep their time and events every frame but write
// their bones only every kFarPoseInterval frames, in turns; how far each is from the camera
// is looked at on its turn. Between its turns a far animator with no event and no end of a
// cross-fade due is not stepped: it owes those frames and replays them before anything
// asks or tells it something, so callers see what stepping every frame shows.
class AnimationSystem : public Subsystem {
 public:
  static constexpr int kFarPoseInterval = 4;

  explicit AnimationSystem(World& world);
  ~AnimationSystem() override;

  float fullRateDistance = 40;  // metres from the main camera

  void Add(Animator& animator);
  // Replays what the animator owes first. Nothing happens for one that is not listed.
  void Remove(Animator& animator);
  void Update(float deltaTime);
  size_t count() const { return slots_.size() - holes_; }

  // Replays the frames a listed animator owes; `changes`: it is about to be told something
  // that may bring an event or a fade's end closer, so it is stepped next frame.
  void CatchUp(Animator& animator, bool changes);

 private:
  static constexpr int kMostOwed = kFarPoseInterval - 1;

  // The walk reads only these, so a far animator costs nothing on the frames it owes.
  struct Slot {
    Animator* animator;       // null where one left during a walk
    float quietSeconds = 0;   // from its last step, with no event or fade end due
    float owed[kMostOwed]{};  // delta time of each owed frame
    float owedSeconds = 0;    // their sum, added in order
    uint8_t owedFrames = 0;
    bool nearCamera = true;  // as of its last turn
  };

  static bool MayOwe(const Slot& slot, float deltaTime);
  bool Owe(Slot& slot, float deltaTime);
  void CatchUp(Slot& slot, bool changes);
  void Compact();

  World& world_;
  unsigned frame_ = 0;
  std::vector<Slot> slots_;
  size_t holes_ = 0;
  bool walking_ = false;
};

}  // namespace sf
