#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "engine/audio/audio_clip.h"
#include "engine/core/math.h"

namespace sf {

using VoiceId = uint64_t;  // 0 is never a voice

struct VoiceStart {
  std::shared_ptr<const AudioClip> clip;
  float volume = 1;  // the source's volume times the one-shot scale
  float gain = 1;    // what is heard: volume, master volume and distance
  float pan = 0;     // -1 left .. 1 right of the listener
  float pitch = 1;
  bool loop = false;
  bool oneShot = false;
  Vec3 position{0};
  double time = 0;  // unscaled seconds
};

// Where sound goes: the null backend in tests and headless runs, the mixer in the client.
class AudioBackend {
 public:
  virtual ~AudioBackend() = default;
  // Returns 0 when the voice could not start.
  virtual VoiceId Start(const VoiceStart& voice) = 0;
  virtual void Stop(VoiceId id) = 0;
  virtual void SetGain(VoiceId id, float gain, float pan) = 0;
  virtual bool IsPlaying(VoiceId id) const = 0;
  // Once a frame, with the unscaled time.
  virtual void Update(double /*time*/) {}
};

}  // namespace sf
