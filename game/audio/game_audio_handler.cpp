/*
 * Plays clips through one emitter created on waking; until then, requests do nothing.
 */
#include "game/audio/game_audio_handler.h"

#include "engine/audio/audio_source.h"
#include "engine/scene/game_object.h"

namespace sf {

void GameAudioHandler::Awake() { audioSource = &gameObject().AddComponent<AudioSource>(); }

void GameAudioHandler::PlayEffect(const SoundSO& soundSO) {
  if (!audioSource || !soundSO.clip) return;
  audioSource->SetVolume(soundSO.volume);
  audioSource->SetPitch(soundSO.pitch);
  audioSource->PlayOneShot(soundSO.clip);
}

void GameAudioHandler::PlayMusic(const SoundSO& soundSO) {
  // PlayEffect leaves its volume and pitch on the emitter, so music started after an effect at
  // volume 0.5 starts at 0.5 too.
  if (audioSource && soundSO.clip) audioSource->PlayOneShot(soundSO.clip);
}

void GameAudioHandler::StopPlay(const SoundSO& /*soundSO*/) {
  if (audioSource) audioSource->Stop();
}

}  // namespace sf
