#include "game/templates/combat_sounds.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <numbers>
#include <string>
#include <vector>

#include "engine/audio/audio_clip.h"

namespace sf {
namespace {
constexpr int RATE = 22050;

// How one sound is made: a falling sine for the body, noise for the grit, each with its own
// exponential decay (per second).
struct Recipe {
  const char* name;
  float seconds;
  float toneFrom, toneTo;  // Hz, swept down over the sound
  float toneGain, toneDecay;
  float noiseGain, noiseDecay;
  float volume;
  int maxVoices;  // a battle of hundreds of shots stays a few at a time
};

const Recipe RECIPES[] = {
    {"Tank Shot", 0.30f, 140, 45, 0.9f, 14, 0.35f, 30, 0.7f, 4},
    {"Rifle Shot", 0.08f, 900, 400, 0.2f, 60, 0.8f, 70, 0.4f, 6},
    {"Explosion", 0.70f, 90, 30, 0.7f, 5, 0.8f, 9, 0.8f, 4},
    {"Shot Hit", 0.10f, 300, 150, 0.3f, 40, 0.6f, 50, 0.35f, 5},
    {"Rocket Launch", 0.40f, 420, 120, 0.2f, 8, 0.7f, 8, 0.5f, 4},
    {"Soldier Death", 0.25f, 220, 90, 0.5f, 12, 0.3f, 25, 0.5f, 4},
    {"Vehicle Death", 0.90f, 70, 25, 0.8f, 4, 0.9f, 6, 0.8f, 3},
};

std::shared_ptr<AudioClip> Synthesise(const Recipe& r) {
  const auto n = static_cast<size_t>(r.seconds * RATE);
  std::vector<float> samples(n);
  uint32_t noise = 0x9E3779B9u;  // a fixed seed: the same sound every run
  float phase = 0;
  for (size_t i = 0; i < n; ++i) {
    const float t = static_cast<float>(i) / RATE;
    const float freq = r.toneFrom + (r.toneTo - r.toneFrom) * t / r.seconds;
    phase += 2 * std::numbers::pi_v<float> * freq / RATE;
    noise = noise * 1664525u + 1013904223u;
    const float white = static_cast<float>(noise >> 8) / static_cast<float>(1u << 23) - 1;
    const float attack = std::min(1.f, t * 2000);  // no click at the start
    samples[i] = attack * (r.toneGain * std::exp(-r.toneDecay * t) * std::sin(phase) +
                           r.noiseGain * std::exp(-r.noiseDecay * t) * white);
  }
  return std::make_shared<AudioClip>(r.name, RATE, 1, std::move(samples));
}

}  // namespace

bool IsCombatSound(std::string_view name) { return CombatSound(name).clip != nullptr; }

SoundSO CombatSound(std::string_view name) {
  static const std::vector<SoundSO> sounds = [] {
    std::vector<SoundSO> all;
    for (const Recipe& r : RECIPES) {
      SoundSO sound;
      sound.soundName = r.name;
      auto clip = Synthesise(r);
      clip->SetMaxVoices(r.maxVoices);
      sound.clip = std::move(clip);
      sound.volume = r.volume;
      all.push_back(std::move(sound));
    }
    return all;
  }();
  for (const SoundSO& sound : sounds)
    if (sound.soundName == name) return sound;
  return {};
}

}  // namespace sf
