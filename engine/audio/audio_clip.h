#pragma once
#include <cstdint>
#include <filesystem>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace sf {

// Decoded sound: interleaved float samples in [-1, 1].
class AudioClip {
 public:
  AudioClip(std::string name, int sampleRate, int channels, std::vector<float> samples);

  const std::string& name() const { return name_; }
  int sampleRate() const { return sampleRate_; }
  int channels() const { return channels_; }
  size_t frames() const { return samples_.size() / static_cast<size_t>(channels_); }
  double length() const { return static_cast<double>(frames()) / sampleRate_; }  // seconds
  const std::vector<float>& samples() const { return samples_; }

  // How many voices of this clip may play at once, 0 for no limit. At the limit a new play is
  // dropped: what it would add is more of the same sound, and cutting a voice short clicks.
  int maxVoices() const { return maxVoices_; }
  void SetMaxVoices(int voices) { maxVoices_ = voices > 0 ? voices : 0; }

  // A mono sine tone, for sounds made in code.
  static std::shared_ptr<AudioClip> Tone(std::string name, float frequency, float seconds,
                                         float amplitude = 0.5f, int sampleRate = 44100);

 private:
  std::string name_;
  int sampleRate_;
  int channels_;
  std::vector<float> samples_;
  int maxVoices_ = 0;
};

struct ClipResult {
  std::shared_ptr<const AudioClip> clip;  // null on error
  std::string error;
};

// RIFF WAVE with 8, 16, 24 or 32-bit integer PCM or 32-bit float samples.
ClipResult ParseWav(std::string name, std::span<const uint8_t> bytes);
// The clip is named after the file (without folder and extension).
ClipResult LoadWav(const std::filesystem::path& path);
// Ogg Vorbis, decoded whole.
ClipResult ParseOgg(std::string name, std::span<const uint8_t> bytes);
// A WAV or OGG file, chosen by its extension.
ClipResult LoadClipFile(const std::filesystem::path& path);

}  // namespace sf
