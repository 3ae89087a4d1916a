#pragma once
#include "engine/scene/world.h"
#include "game/audio/sound_so.h"

namespace sf {

class GameAudioHandler;

// The heal zone of the base: every entry of the vehicle plays its sound and refills the
// current body to its full health.
class HealArea : public Component {
 public:
  SoundSO soundSO;
  GameAudioHandler* audioHandler = nullptr;

  void OnTriggerEnter(Collider& other) override;
  void Members(MemberTable& t) override;
};

}  // namespace sf
