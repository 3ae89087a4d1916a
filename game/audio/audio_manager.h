#pragma once
#include "engine/scene/component.h"
#include "game/audio/sound_so.h"

namespace sf {

class AudioSource;

// A positional sound player on the object that makes the sound.
class AudioManager : public Component {
 public:
  static constexpr float MAX_DISTANCE = 150;

  // Only while its emitter is active and enabled.
  void PlayEffect(const SoundSO& soundSO);
  AudioSource* Source() const { return audioSource; }

  void Awake() override;

 private:
  AudioSource* audioSource = nullptr;
};

}  // namespace sf
