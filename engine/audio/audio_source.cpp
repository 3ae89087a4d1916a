/*
 * Guards the settings of a sound emitter and turns its requests into calls on the world's Audio
 * subsystem, which holds the voices. Play stops this source's voices before starting the clip,
 * while a one-shot is added without stopping any. Starting a sound fetches the subsystem with Get;
 * stopping and asking use TryGet and accept that there is none. The listener component joins and
 * leaves the same subsystem as it is enabled and disabled.
 */
#include "engine/audio/audio_source.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/audio.h"
#include "engine/audio/audio_listener.h"
#include "engine/core/log.h"
#include "engine/scene/world.h"

namespace sf {
namespace {
float Clamped(float v, float lo, float hi, float fallback) {
  // NaN compares false with both bounds and would pass through std::clamp, so it is caught first;
  // the setters pass their current value as the fallback.
  return std::isnan(v) ? fallback : std::clamp(v, lo, hi);
}
}  // namespace

void AudioSource::SetVolume(float v) { volume_ = Clamped(v, 0, 1, volume_); }
void AudioSource::SetPitch(float p) { pitch_ = Clamped(p, -3, 3, pitch_); }
void AudioSource::SetSpatialBlend(float b) { spatialBlend_ = Clamped(b, 0, 1, spatialBlend_); }

void AudioSource::SetDistances(float minDistance, float maxDistance) {
  // The negated test also refuses NaN. Attenuation relies on both conditions: its divisors stay
  // above zero.
  if (!(minDistance > 0 && maxDistance > minDistance)) {
    Log::Error("Audio source {}: distances {} .. {} refused (need 0 < min < max)", name(),
               minDistance, maxDistance);
    return;
  }
  minDistance_ = minDistance;
  maxDistance_ = maxDistance;
}

float AudioSource::Attenuation(float d) const {
  if (d <= minDistance_) return 1;
  if (rolloff == Rolloff::Linear)
    return std::max(0.0f, (maxDistance_ - d) / (maxDistance_ - minDistance_));
  // With distances 1 .. 500, a listener 4 away hears 0.25; from 500 outwards the result stays at
  // 0.002 instead of reaching zero.
  return minDistance_ / std::min(d, maxDistance_);
}

void AudioSource::Play() {
  if (!clip) {
    Log::Warning("Audio source {} has no clip to play", name());
    return;
  }
  Audio& audio = world().Get<Audio>();
  audio.StopVoices(*this);
  audio.Play(*this, clip, 1, false);
}

void AudioSource::PlayOneShot(std::shared_ptr<const AudioClip> oneShot, float volumeScale) {
  if (!oneShot) {
    Log::Warning("Audio source {} was given no clip to play", name());
    return;
  }
  world().Get<Audio>().Play(*this, std::move(oneShot), Clamped(volumeScale, 0, 1, 1), true);
}

void AudioSource::Stop() {
  if (auto* a = world().TryGet<Audio>()) a->StopVoices(*this);
}

bool AudioSource::isPlaying() const {
  auto* a = world().TryGet<Audio>();
  return a && a->IsPlaying(*this);
}

void AudioSource::OnEnable() {
  if (playOnAwake && clip) Play();
}

void AudioSource::OnDisable() { Stop(); }

void AudioListener::OnEnable() { world().Get<Audio>().AddListener(*this); }

void AudioListener::OnDisable() {
  if (auto* a = world().TryGet<Audio>()) a->RemoveListener(*this);
}

}  // namespace sf
