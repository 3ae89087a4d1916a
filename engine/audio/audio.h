#pragma once
#include <filesystem>
#include <map>
#include <memory>
#include <vector>

#include "engine/audio/audio_backend.h"
#include "engine/scene/world.h"

namespace sf {

class AudioSource;
class AudioListener;

// The world's sound: master volume, the backend, loaded clips, and every voice playing.
// Voices follow their sources: gains and pans are refreshed in the Draw phase.
class Audio : public Subsystem {
 public:
  explicit Audio(World& world);
  ~Audio() override;

  // The null backend until the client sets its own.
  void SetBackend(std::unique_ptr<AudioBackend> backend);
  AudioBackend& backend() { return *backend_; }

  float masterVolume() const { return master_; }
  // Clamped to [0, 1]; a value that is not a number is refused.
  void SetMasterVolume(float volume);

  // A WAV file, loaded once per path; null (and a logged error) when it cannot be read.
  std::shared_ptr<const AudioClip> LoadClip(const std::filesystem::path& path);

  AudioListener* listener() const;

  // Used by AudioSource and AudioListener. 0 when the clip is at its voice limit.
  VoiceId Play(AudioSource& source, std::shared_ptr<const AudioClip> clip, float volumeScale,
               bool oneShot);
  void StopVoices(const AudioSource& source);
  bool IsPlaying(const AudioSource& source) const;
  void AddListener(AudioListener& l);
  void RemoveListener(AudioListener& l);

 private:
  struct Voice {
    VoiceId id;
    WeakRef<AudioSource> source;
    std::shared_ptr<const AudioClip> clip;
    float volumeScale;
  };
  struct Mix {
    float gain, pan;
  };
  Mix MixOf(const AudioSource& source, float volume) const;
  bool AtVoiceLimit(const AudioClip& clip) const;
  void Refresh();

  World& world_;
  std::unique_ptr<AudioBackend> backend_;
  float master_ = 1;
  std::vector<Voice> voices_;
  std::vector<WeakRef<AudioListener>> listeners_;
  std::map<std::filesystem::path, std::shared_ptr<const AudioClip>> clips_;
};

}  // namespace sf
