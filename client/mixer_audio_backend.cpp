/*
 * Plays clips on SDL_mixer's channels. Start takes the clip from ChunkFor, already converted to
 * the device's format and cached by clip and pitch, plays it on a free channel and notes the new
 * voice id for that channel. Stop, SetGain and IsPlaying find the channel again through ChannelOf,
 * so an id whose channel has passed to a later voice matches nothing and is ignored. Converted
 * clips stay cached until the backend is destroyed.
 */
#include "client/mixer_audio_backend.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/audio/audio_clip.h"
#include "engine/core/log.h"

#ifdef STEELFRONT_HAS_ALSA
#include <alsa/asoundlib.h>
#endif

namespace sf {
namespace {

#ifdef STEELFRONT_HAS_ALSA
// Without a sound card ALSA writes a run of error lines to stderr while SDL probes it; the
// failure itself reaches the log as one line below.
void QuietAlsa(const char*, int, const char*, int, const char*, ...) {}
#endif

// A failure leaves the audio subsystem shut again, so Open can call this a second time with
// another driver.
bool OpenDevice(std::string& error) {
#ifdef STEELFRONT_HAS_ALSA
  // Must come before SDL_InitSubSystem, which is where the probing happens.
  snd_lib_error_set_handler(QuietAlsa);
#endif
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    error = SDL_GetError();
    return false;
  }
  if (Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024) != 0) {
    error = Mix_GetError();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return false;
  }
  return true;
}

}  // namespace

std::unique_ptr<MixerAudioBackend> MixerAudioBackend::Open(std::string& error) {
  if (!OpenDevice(error)) {
    Log::Info("No sound device ({}); sound goes to the dummy driver", error);
    // SDL reads this variable when audio starts, so it is set before the second try; the 1
    // overwrites any earlier value.
    SDL_setenv("SDL_AUDIODRIVER", "dummy", 1);
    if (!OpenDevice(error)) return nullptr;
  }
  std::unique_ptr<MixerAudioBackend> b(new MixerAudioBackend());
  b->driver_ = SDL_GetCurrentAudioDriver() ? SDL_GetCurrentAudioDriver() : "?";
  // The device may not run at what was asked for, so ChunkFor converts to the values read back
  // here.
  Mix_QuerySpec(&b->rate_, &b->format_, &b->channels_);
  Mix_AllocateChannels(kChannels);
  return b;
}

MixerAudioBackend::~MixerAudioBackend() {
  // Channels stop first, because they read from the chunks freed next. Mix_FreeChunk leaves the
  // samples alone here; they belong to each entry's bytes.
  Mix_HaltChannel(-1);
  for (auto& [key, c] : chunks_) Mix_FreeChunk(c.chunk);
  Mix_CloseAudio();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

Mix_Chunk* MixerAudioBackend::ChunkFor(const std::shared_ptr<const AudioClip>& clip, float pitch) {
  // Pitch is rounded to hundredths, so 1.0 and 1.004 share one entry. At 1.5, a 44100 Hz clip is
  // declared as 66150 Hz and comes out two thirds as long on a 44100 Hz device.
  const int cents = static_cast<int>(std::lround(std::clamp(pitch, 0.25f, 4.0f) * 100));
  const auto key = std::make_pair(clip.get(), cents);
  if (auto it = chunks_.find(key); it != chunks_.end()) return it->second.chunk;
  // Played faster by claiming a higher source rate: the converter resamples it down.
  const int sourceRate = std::max(1, clip->sampleRate() * cents / 100);
  SDL_AudioCVT cvt;
  if (SDL_BuildAudioCVT(&cvt, AUDIO_F32SYS, static_cast<Uint8>(clip->channels()), sourceRate,
                        format_, static_cast<Uint8>(channels_), rate_) < 0) {
    Log::Error("Sound \"{}\" cannot be converted: {}", clip->name(), SDL_GetError());
    return nullptr;
  }
  Converted c;
  c.clip = clip;
  const auto bytes = clip->samples().size() * sizeof(float);
  cvt.len = static_cast<int>(bytes);
  // SDL converts in place, so the buffer must have room for the largest intermediate stage, len
  // times len_mult.
  c.bytes.resize(bytes * static_cast<size_t>(std::max(cvt.len_mult, 1)));
  std::memcpy(c.bytes.data(), clip->samples().data(), bytes);
  cvt.buf = c.bytes.data();
  if (cvt.needed && SDL_ConvertAudio(&cvt) != 0) {
    Log::Error("Sound \"{}\" cannot be converted: {}", clip->name(), SDL_GetError());
    return nullptr;
  }
  c.bytes.resize(static_cast<size_t>(cvt.needed ? cvt.len_cvt : cvt.len));
  // The chunk points into these bytes without copying them, so they must not be resized from here
  // on. Moving the entry into the map keeps the vector's storage and so the pointer.
  c.chunk = Mix_QuickLoad_RAW(c.bytes.data(), static_cast<Uint32>(c.bytes.size()));
  if (!c.chunk) return nullptr;
  return chunks_.emplace(key, std::move(c)).first->second.chunk;
}

VoiceId MixerAudioBackend::Start(const VoiceStart& voice) {
  if (!voice.clip || voice.clip->frames() == 0) return 0;
  Mix_Chunk* chunk = ChunkFor(voice.clip, voice.pitch);
  if (!chunk) return 0;
  const int channel = Mix_PlayChannel(-1, chunk, voice.loop ? -1 : 0);
  if (channel < 0 || channel >= kChannels) return 0;  // every channel busy: this one is dropped
  // Ids start at 1, since 0 means no voice.
  const VoiceId id = ++next_;
  channelVoice_[static_cast<size_t>(channel)] = id;
  // Must follow the line above, as SetGain finds the channel by id. It also replaces the volume
  // the channel's previous voice left behind.
  SetGain(id, voice.gain, voice.pan);
  return id;
}

int MixerAudioBackend::ChannelOf(VoiceId id) const {
  // Channels not yet used hold 0, so looking up 0 would find one of them.
  if (id == 0) return -1;
  const auto it = std::find(channelVoice_.begin(), channelVoice_.end(), id);
  return it == channelVoice_.end() ? -1 : static_cast<int>(it - channelVoice_.begin());
}

void MixerAudioBackend::Stop(VoiceId id) {
  const int channel = ChannelOf(id);
  if (channel < 0) return;
  Mix_HaltChannel(channel);
  channelVoice_[static_cast<size_t>(channel)] = 0;
}

void MixerAudioBackend::SetGain(VoiceId id, float gain, float pan) {
  const int channel = ChannelOf(id);
  if (channel < 0) return;
  Mix_Volume(channel, static_cast<int>(std::lround(std::clamp(gain, 0.0f, 1.0f) * MIX_MAX_VOLUME)));
  pan = std::clamp(pan, -1.0f, 1.0f);
  // Panning only lowers the far side: pan 0.5 gives left 128 and right 255, and the centre leaves
  // both at 255.
  Mix_SetPanning(channel, static_cast<Uint8>(std::lround(255 * std::min(1.0f, 1 - pan))),
                 static_cast<Uint8>(std::lround(255 * std::min(1.0f, 1 + pan))));
}

bool MixerAudioBackend::IsPlaying(VoiceId id) const {
  const int channel = ChannelOf(id);
  // A voice that ends by itself keeps its id in the table, so the mixer is asked as well.
  return channel >= 0 && Mix_Playing(channel) != 0;
}

void MixerAudioBackend::Pause(bool paused) { paused ? Mix_Pause(-1) : Mix_Resume(-1); }

}  // namespace sf
