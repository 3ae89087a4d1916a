#pragma once
#include <initializer_list>
#include <memory>
#include <string>

namespace sf {

class AudioClip;

namespace sounds {

// Notes one after another, each a bell-like tone that rings on under the next.
std::shared_ptr<AudioClip> Chime(std::string name, std::initializer_list<float> notes,
                                 float noteSeconds, float amplitude = 0.3f);

}  // namespace sounds
}  // namespace sf
