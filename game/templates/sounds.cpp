/*
 * Synthesises a short tune as mono samples: the notes are mixed into one buffer, each starting
 * while earlier ones still fade, and the buffer is moved into a new AudioClip.
 */
#include "game/templates/sounds.h"

#include <cmath>
#include <vector>

#include "engine/audio/audio_clip.h"

namespace sf::sounds {

std::shared_ptr<AudioClip> Chime(std::string name, std::initializer_list<float> notes,
                                 float noteSeconds, float amplitude) {
  constexpr int RATE = 44100;
  constexpr float RING = 3;  // each note rings this many note lengths
  constexpr float TWO_PI = 6.2831853f;
  const int noteFrames = static_cast<int>(noteSeconds * RATE);
  const int ringFrames = static_cast<int>(noteSeconds * RING * RATE);
  // The last note starts after n - 1 note lengths and rings for three, so 3 notes need 5 note
  // lengths. An empty list gives two note lengths of silence.
  std::vector<float> samples(
      static_cast<size_t>(noteFrames * (static_cast<int>(notes.size()) - 1) + ringFrames), 0);
  int start = 0;
  for (float frequency : notes) {
    for (int i = 0; i < ringFrames; ++i) {
      const float t = static_cast<float>(i) / RATE;
      // Ramps up over the first 4 ms, as a sudden start would click.
      const float attack = std::min(1.f, static_cast<float>(i) / (0.004f * RATE));
      const float decay = std::exp(-t * 5 / (noteSeconds * RING));
      // A quieter octave above makes it ring like a bell rather than beep.
      const float tone =
          std::sin(TWO_PI * frequency * t) + 0.3f * std::sin(TWO_PI * 2 * frequency * t);
      // Adds to the buffer, since the tails of earlier notes are already there. Dividing by 1.3,
      // the most the tone and its octave can reach, keeps a single note within `amplitude`.
      samples[static_cast<size_t>(start + i)] += amplitude * attack * decay * tone / 1.3f;
    }
    start += noteFrames;
  }
  return std::make_shared<AudioClip>(std::move(name), RATE, 1, std::move(samples));
}

}  // namespace sf::sounds
