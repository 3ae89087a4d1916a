#pragma once
#include <memory>

#include "engine/audio/audio_clip.h"
#include "engine/scene/component.h"

namespace sf {

enum class Rolloff { Linear, Logarithmic };

// A sound emitter at its object's position. Spatial blend 0 is heard the same everywhere;
// 1 fades with the distance to the listener between minDistance and maxDistance.
class AudioSource : public Component {
 public:
  std::shared_ptr<const AudioClip> clip;
  bool loop = false;
  bool playOnAwake = false;
  Rolloff rolloff = Rolloff::Logarithmic;

  float volume() const { return volume_; }
  float pitch() const { return pitch_; }
  float spatialBlend() const { return spatialBlend_; }
  float minDistance() const { return minDistance_; }
  float maxDistance() const { return maxDistance_; }
  // Out-of-range values are clamped (volume and blend to [0, 1], pitch to [-3, 3]).
  void SetVolume(float v);
  void SetPitch(float p);
  void SetSpatialBlend(float b);
  void SetDistances(float minDistance, float maxDistance);

  // Restarts `clip` on this source (one voice); one-shots overlap and never loop.
  void Play();
  void PlayOneShot(std::shared_ptr<const AudioClip> oneShot, float volumeScale = 1);
  void Stop();
  bool isPlaying() const;

  // Distance attenuation in [0, 1] for a listener `distance` away.
  float Attenuation(float distance) const;

  void OnEnable() override;
  void OnDisable() override;

 private:
  float volume_ = 1;
  float pitch_ = 1;
  float spatialBlend_ = 0;
  float minDistance_ = 1;
  float maxDistance_ = 500;
};

}  // namespace sf
