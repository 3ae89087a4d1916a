/*
 * Starts, tracks and mixes the voices of audio sources through an exchangeable backend. Play
 * computes a first mix and records the voice; Refresh, run in the Draw phase and after a master
 * volume change, drops finished or orphaned voices and sends new gains for the rest. Voice ids
 * belong to the backend that issued them, so voices_ has to be cleared when the backend changes.
 */
#include "engine/audio/audio.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/audio_listener.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/null_audio_backend.h"
#include "engine/core/log.h"

namespace sf {

Audio::Audio(World& world) : world_(world), backend_(std::make_unique<NullAudioBackend>()) {
  world.AddPhaseHook(FramePhase::Draw, [this] { Refresh(); });
}

Audio::~Audio() {
  for (const Voice& v : voices_) backend_->Stop(v.id);
}

void Audio::SetBackend(std::unique_ptr<AudioBackend> backend) {
  if (!backend) return;
  // Stopped through the old backend while it still exists, since these ids mean nothing to the new
  // one.
  for (const Voice& v : voices_) backend_->Stop(v.id);
  voices_.clear();
  backend_ = std::move(backend);
}

void Audio::SetMasterVolume(float volume) {
  // std::clamp would let a NaN through, and it would then spoil each gain computed from master_.
  if (std::isnan(volume)) {
    Log::Error("Master volume that is not a number refused");
    return;
  }
  master_ = std::clamp(volume, 0.0f, 1.0f);
  Refresh();
}

std::shared_ptr<const AudioClip> Audio::LoadClip(const std::filesystem::path& path) {
  if (auto it = clips_.find(path); it != clips_.end()) return it->second;
  ClipResult r = LoadClipFile(path);
  if (!r.clip) {
    Log::Error("{}", r.error);
    return nullptr;
  }
  // Only successes are stored, so a path that failed is read and logged again on the next call.
  clips_[path] = r.clip;
  return r.clip;
}

AudioListener* Audio::listener() const {
  // The earliest added listener that is still alive is the one heard through.
  for (const auto& l : listeners_)
    if (AudioListener* p = l.Get()) return p;
  return nullptr;
}

void Audio::AddListener(AudioListener& l) {
  // Prevents duplicates, and moves a listener that is added again to the end of the order.
  RemoveListener(l);
  listeners_.emplace_back(&l);
}

void Audio::RemoveListener(AudioListener& l) {
  std::erase_if(listeners_, [&](const WeakRef<AudioListener>& r) { return !r || r.Get() == &l; });
}

Audio::Mix Audio::MixOf(const AudioSource& source, float volume) const {
  float spatial = 1, pan = 0;
  if (const AudioListener* l = listener(); l && source.spatialBlend() > 0) {
    const Vec3 offset = source.transform().position() - l->transform().position();
    const float d = glm::length(offset);
    // Blend 0 ignores distance and blend 1 applies it fully: attenuation 0.25 at blend 0.5 gives
    // 0.625.
    spatial = 1 + (source.Attenuation(d) - 1) * source.spatialBlend();
    // With the source almost on the listener there is no direction to divide out, so the pan stays
    // centred.
    if (d > 1e-4f) pan = glm::dot(offset / d, l->transform().right()) * source.spatialBlend();
  }
  return {volume * master_ * spatial, pan};
}

bool Audio::AtVoiceLimit(const AudioClip& clip) const {
  if (clip.maxVoices() == 0) return false;
  const auto playing = std::count_if(voices_.begin(), voices_.end(), [&](const Voice& v) {
    return v.clip.get() == &clip && backend_->IsPlaying(v.id);
  });
  return playing >= clip.maxVoices();
}

VoiceId Audio::Play(AudioSource& source, std::shared_ptr<const AudioClip> clip, float volumeScale,
                    bool oneShot) {
  const double now = world_.clock().unscaledTime();
  backend_->Update(now);  // voices that ended since the last frame free their place
  // Dereferences the clip, so callers must pass one that is not null.
  if (AtVoiceLimit(*clip)) return 0;
  VoiceStart v;
  v.volume = source.volume() * volumeScale;
  const Mix mix = MixOf(source, v.volume);
  v.gain = mix.gain;
  v.pan = mix.pan;
  v.pitch = source.pitch();
  v.loop = !oneShot && source.loop;
  v.oneShot = oneShot;
  v.position = source.transform().position();
  v.time = now;
  v.clip = std::move(clip);
  const VoiceId id = backend_->Start(v);
  // volumeScale is stored on its own so that Refresh can apply it to the source's current volume.
  if (id) voices_.push_back({id, &source, v.clip, volumeScale});
  return id;
}

void Audio::StopVoices(const AudioSource& source) {
  std::erase_if(voices_, [&](const Voice& v) {
    if (v.source.Get() != &source) return false;
    backend_->Stop(v.id);
    return true;
  });
}

bool Audio::IsPlaying(const AudioSource& source) const {
  return std::any_of(voices_.begin(), voices_.end(), [&](const Voice& v) {
    return v.source.Get() == &source && backend_->IsPlaying(v.id);
  });
}

void Audio::Refresh() {
  backend_->Update(world_.clock().unscaledTime());
  std::erase_if(voices_, [&](const Voice& v) {
    const AudioSource* s = v.source.Get();
    // A voice whose source is gone is cut off here, or a looping one would play on with nothing
    // left to stop it.
    if (!s || !backend_->IsPlaying(v.id)) {
      backend_->Stop(v.id);
      return true;
    }
    const Mix mix = MixOf(*s, s->volume() * v.volumeScale);
    backend_->SetGain(v.id, mix.gain, mix.pan);
    return false;
  });
}

}  // namespace sf
