#pragma once
#include <vector>

#include "engine/scene/component.h"
#include "game/app/sound_so.h"

namespace sf {

// The global, non-positional sound player.
class GameAudioHandler : public Component {
 public:
  std::vector<SoundSO> sounds;
};

}  // namespace sf
