#pragma once
#include <string>

namespace sf {

// One sound of the game: which clip, how loud, at which pitch.
struct SoundSO {
  std::string soundName;
  std::string clip;
  float volume = 1;
  float pitch = 1;
  int priority = 128;
  bool loop = false;

  template <class V>
  void Fields(V& v) {
    v("soundName", soundName);
    v("clip", clip);
    v("volume", volume);
    v("pitch", pitch);
    v("priority", priority);
    v("loop", loop);
  }
};

}  // namespace sf
