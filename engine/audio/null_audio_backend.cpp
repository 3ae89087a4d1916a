/*
 * Simulates playback by time alone: Start works out when a voice would end, and the queries
 * compare that with the latest time given to Start or Update. A voice that has run out stays in
 * the map until Stop erases it, so being in the map does not mean playing.
 */
#include "engine/audio/null_audio_backend.h"

#include <cmath>
#include <limits>

#include "engine/core/recent.h"

namespace sf {

VoiceId NullAudioBackend::Start(const VoiceStart& v) {
  ForgetOldest(plays_, kPlaysKept);
  plays_.push_back(
      {v.clip->name(), v.volume, v.gain, v.pitch, v.loop, v.oneShot, v.position, v.time});
  // Negative pitch counts by its size, and 0.01 is the slowest rate: a 2-second clip lasts 1
  // second at pitch -2 and 200 at pitch 0.
  const double rate = std::abs(v.pitch) > 0.01f ? std::abs(v.pitch) : 0.01;
  const double end =
      v.loop ? std::numeric_limits<double>::infinity() : v.time + v.clip->length() / rate;
  now_ = v.time;
  voices_[++next_] = {end, v.gain};
  return next_;
}

void NullAudioBackend::SetGain(VoiceId id, float gain, float) {
  if (auto it = voices_.find(id); it != voices_.end()) it->second.gain = gain;
}

bool NullAudioBackend::IsPlaying(VoiceId id) const {
  auto it = voices_.find(id);
  return it != voices_.end() && now_ < it->second.end;
}

float NullAudioBackend::GainOf(VoiceId id) const {
  return IsPlaying(id) ? voices_.at(id).gain : -1;
}

size_t NullAudioBackend::playingCount() const {
  size_t n = 0;
  for (const auto& [id, v] : voices_)
    if (now_ < v.end) ++n;
  return n;
}

}  // namespace sf
