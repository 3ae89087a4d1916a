#pragma once
#include <vector>

#include "engine/scene/component.h"
#include "game/audio/sound_so.h"

namespace sf {

class AudioSource;

// The global, non-positional sound player.
class GameAudioHandler : public Component {
 public:
  std::vector<SoundSO> sounds;

  // Volume and pitch from the record, then the clip once; plays may overlap.
  void PlayEffect(const SoundSO& soundSO);
  // The clip once at the emitter's current volume and pitch.
  void PlayMusic(const SoundSO& soundSO);
  // Stops everything the emitter plays.
  void StopPlay(const SoundSO& soundSO);
  AudioSource* Source() const { return audioSource; }

  void Awake() override;

 private:
  AudioSource* audioSource = nullptr;
};

}  // namespace sf
