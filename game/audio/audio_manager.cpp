/*
 * Creates its own emitter on waking and plays each requested clip through it as a one-shot.
 */
#include "game/audio/audio_manager.h"

#include "engine/audio/audio_source.h"
#include "engine/scene/game_object.h"

namespace sf {

void AudioManager::Awake() {
  audioSource = &gameObject().AddComponent<AudioSource>();
  audioSource->playOnAwake = false;
  audioSource->SetSpatialBlend(1);
  audioSource->rolloff = Rolloff::Linear;
  // Keeps the emitter's own minimum distance and replaces only the maximum that bounds the linear
  // rolloff.
  audioSource->SetDistances(audioSource->minDistance(), MAX_DISTANCE);
}

void AudioManager::PlayEffect(const SoundSO& soundSO) {
  if (!audioSource || !audioSource->isActiveAndEnabled() || !soundSO.clip) return;
  audioSource->SetVolume(soundSO.volume);
  audioSource->SetPitch(soundSO.pitch);
  audioSource->PlayOneShot(soundSO.clip);
}

}  // namespace sf
