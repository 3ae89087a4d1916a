#pragma once
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/audio/audio_backend.h"

struct Mix_Chunk;

namespace sf {

// Voices through SDL_mixer. Where there is no sound device it opens SDL's dummy driver,
// so the game runs the same, silently.
class MixerAudioBackend : public AudioBackend {
 public:
  static constexpr int kChannels = 32;

  // Null, with the reason, only when not even the dummy driver opens.
  static std::unique_ptr<MixerAudioBackend> Open(std::string& error);
  ~MixerAudioBackend() override;

  VoiceId Start(const VoiceStart& voice) override;
  void Stop(VoiceId id) override;
  void SetGain(VoiceId id, float gain, float pan) override;
  bool IsPlaying(VoiceId id) const override;
  // While the window is away every voice holds its place.
  void Pause(bool paused);
  const std::string& driver() const { return driver_; }

 private:
  struct Converted {
    std::shared_ptr<const AudioClip> clip;  // kept so that its address is not reused
    std::vector<uint8_t> bytes;
    Mix_Chunk* chunk = nullptr;
  };
  MixerAudioBackend() = default;
  // The clip in the device's format, resampled for the pitch.
  Mix_Chunk* ChunkFor(const std::shared_ptr<const AudioClip>& clip, float pitch);
  int ChannelOf(VoiceId id) const;

  std::string driver_;
  int rate_ = 0, channels_ = 0;
  uint16_t format_ = 0;
  std::map<std::pair<const AudioClip*, int>, Converted> chunks_;
  std::vector<VoiceId> channelVoice_ = std::vector<VoiceId>(kChannels, 0);
  VoiceId next_ = 0;
};

}  // namespace sf
