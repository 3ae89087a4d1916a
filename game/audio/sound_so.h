#pragma once
#include <memory>
#include <string>

namespace sf {

class AudioClip;

// One sound of the game: which clip, how loud, at which pitch.
struct SoundSO {
  std::string soundName;
  std::shared_ptr<const AudioClip> clip;
  float volume = 1;
  float pitch = 1;
  int priority = 128;
  bool loop = false;
};

}  // namespace sf
