#pragma once
#include <map>
#include <vector>

#include "engine/audio/audio_backend.h"

namespace sf {

// Plays nothing; remembers the latest plays and ends each voice when its clip would have ended.
class NullAudioBackend : public AudioBackend {
 public:
  // Headless games run on this backend for hours: only the latest plays are kept.
  static constexpr size_t kPlaysKept = 1024;

  struct Play {
    std::string clip;
    float volume;
    float gain;
    float pitch;
    bool loop;
    bool oneShot;
    Vec3 position;
    double time;
  };

  VoiceId Start(const VoiceStart& voice) override;
  void Stop(VoiceId id) override { voices_.erase(id); }
  void SetGain(VoiceId id, float gain, float pan) override;
  bool IsPlaying(VoiceId id) const override;
  void Update(double time) override { now_ = time; }

  // Oldest first; at least the latest kPlaysKept.
  const std::vector<Play>& plays() const { return plays_; }
  void ClearPlays() { plays_.clear(); }
  // The gain a playing voice has now, or -1.
  float GainOf(VoiceId id) const;
  size_t playingCount() const;

 private:
  struct Voice {
    double end;  // infinity when looping
    float gain;
  };
  std::vector<Play> plays_;
  std::map<VoiceId, Voice> voices_;
  VoiceId next_ = 0;
  double now_ = 0;
};

}  // namespace sf
