/*
 * Decodes WAV and Ogg Vorbis data into AudioClips of interleaved float samples, and can synthesise
 * a sine tone. LoadClipFile picks the parser by extension, and LoadWith reads the whole file and
 * hands it the bytes. ParseWav walks the chunks itself, while ParseOgg leaves decoding to
 * stb_vorbis. Failures come back as a null clip with a message naming the sound; logging is left
 * to the caller.
 */
#include "engine/audio/audio_clip.h"

#include <cctype>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <limits>
#include <numbers>

#define STB_VORBIS_HEADER_ONLY
#include <stb/stb_vorbis.h>

namespace sf {
namespace {

constexpr uint16_t kFormatPcm = 1;
constexpr uint16_t kFormatFloat = 3;
constexpr uint16_t kFormatExtensible = 0xFFFE;

// Assembled byte by byte, so neither alignment nor the machine's byte order matters. The top byte
// is widened first because shifting it as an int could overflow.
uint32_t U32(const uint8_t* p) {
  return p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<uint32_t>(p[3]) << 24);
}
uint16_t U16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }

float Sample(const uint8_t* p, int bits, bool isFloat) {
  if (isFloat) {
    float f;
    std::memcpy(&f, p, 4);
    // Infinities and NaN become silence; other values are held to -1..1.
    return std::isfinite(f) ? std::fmax(-1.0f, std::fmin(1.0f, f)) : 0.0f;
  }
  switch (bits) {
    case 8:
      // 8-bit WAV samples are unsigned with silence at 128, while the wider integer ones are
      // signed.
      return (p[0] - 128) / 128.0f;
    case 16:
      return static_cast<int16_t>(U16(p)) / 32768.0f;
    case 24: {
      int32_t v = p[0] | (p[1] << 8) | (p[2] << 16);
      // Extends the sign of 24 bits: 0xFFFFFF becomes -1, and 0x800000 becomes -8388608, which
      // scales to -1.0.
      if (v & 0x800000) v -= 0x1000000;
      return v / 8388608.0f;
    }
    default:
      return static_cast<int32_t>(U32(p)) / 2147483648.0f;
  }
}

ClipResult Fail(const std::string& name, const std::string& why) {
  return {nullptr, "sound \"" + name + "\": " + why};
}

}  // namespace

AudioClip::AudioClip(std::string name, int sampleRate, int channels, std::vector<float> samples)
    : name_(std::move(name)),
      sampleRate_(sampleRate > 0 ? sampleRate : 44100),
      channels_(channels > 0 ? channels : 1),
      samples_(std::move(samples)) {}

std::shared_ptr<AudioClip> AudioClip::Tone(std::string name, float frequency, float seconds,
                                           float amplitude, int sampleRate) {
  // A length or rate of zero or below gives an empty clip, and the cast drops a partial last
  // sample.
  const size_t n = seconds > 0 && sampleRate > 0 ? static_cast<size_t>(seconds * sampleRate) : 0;
  std::vector<float> s(n);
  for (size_t i = 0; i < n; ++i)
    s[i] = amplitude *
           std::sin(2 * std::numbers::pi_v<float> * frequency * static_cast<float>(i) / sampleRate);
  return std::make_shared<AudioClip>(std::move(name), sampleRate, 1, std::move(s));
}

ClipResult ParseWav(std::string name, std::span<const uint8_t> bytes) {
  if (bytes.size() < 12 || std::memcmp(bytes.data(), "RIFF", 4) != 0 ||
      std::memcmp(bytes.data() + 8, "WAVE", 4) != 0)
    return Fail(name, "not a RIFF WAVE file");
  uint16_t format = 0, channels = 0, bits = 0;
  uint32_t rate = 0;
  bool haveFormat = false;
  size_t at = 12;
  while (at + 8 <= bytes.size()) {
    const uint8_t* chunk = bytes.data() + at;
    const size_t size = U32(chunk + 4);
    const size_t body = at + 8;
    const size_t available = bytes.size() - body;
    if (std::memcmp(chunk, "fmt ", 4) == 0) {
      // The fields read below span 16 bytes of the body, so a shorter chunk cannot supply them.
      if (size < 16 || size > available) return Fail(name, "format chunk is too short");
      format = U16(chunk + 8);
      channels = U16(chunk + 10);
      rate = U32(chunk + 12);
      bits = U16(chunk + 22);
      // The extensible format keeps the real tag in the first two bytes of its sub-format, 24
      // bytes into the body.
      if (format == kFormatExtensible && size >= 40) format = U16(chunk + 8 + 24);
      haveFormat = true;
    } else if (std::memcmp(chunk, "data", 4) == 0) {
      // The sample layout must be known by now, since the first data chunk is decoded at once and
      // later chunks are not read.
      if (!haveFormat) return Fail(name, "data comes before the format chunk");
      const bool isFloat = format == kFormatFloat;
      if (!(format == kFormatPcm || (isFloat && bits == 32)))
        return Fail(name, "unsupported sample format");
      if (!isFloat && bits != 8 && bits != 16 && bits != 24 && bits != 32)
        return Fail(name, std::to_string(bits) + "-bit samples are not supported");
      if (channels < 1 || channels > 8)
        return Fail(name, std::to_string(channels) + " channels are not supported");
      if (rate < 1000 || rate > 384000)
        return Fail(name, "sample rate " + std::to_string(rate) + " is not supported");
      // The checks above keep this over zero for the division. 16-bit stereo takes 4 bytes a
      // frame, so 10 bytes present give 2 frames.
      const size_t frameBytes = static_cast<size_t>(bits / 8) * channels;
      // Streamed files may claim more data than they hold: keep the whole frames present.
      const size_t frames = std::min(size, available) / frameBytes;
      std::vector<float> samples(frames * channels);
      for (size_t i = 0; i < samples.size(); ++i)
        samples[i] = Sample(bytes.data() + body + i * (bits / 8), bits, isFloat);
      return {std::make_shared<AudioClip>(std::move(name), static_cast<int>(rate), channels,
                                          std::move(samples)),
              {}};
    }
    // Chunks are padded to an even length: a body of 5 bytes is followed by one pad byte.
    at = body + size + (size & 1);
  }
  return Fail(name, haveFormat ? "no data chunk" : "no format chunk");
}

namespace {
ClipResult LoadWith(const std::filesystem::path& path,
                    ClipResult (*parse)(std::string, std::span<const uint8_t>)) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return Fail(path.string(), "cannot be read");
  // The extra parentheses keep this from being parsed as a function declaration.
  const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)),
                                   std::istreambuf_iterator<char>());
  ClipResult r = parse(path.stem().string(), bytes);
  if (!r.clip) r.error += " (" + path.string() + ")";
  return r;
}
}  // namespace

ClipResult LoadWav(const std::filesystem::path& path) { return LoadWith(path, ParseWav); }

ClipResult ParseOgg(std::string name, std::span<const uint8_t> bytes) {
  // The decoder takes the length as an int, so longer input is refused before the cast.
  if (bytes.empty() || bytes.size() > static_cast<size_t>(std::numeric_limits<int>::max()))
    return Fail(name, "is not an Ogg Vorbis file");
  int channels = 0, rate = 0;
  short* decoded = nullptr;
  const int frames = stb_vorbis_decode_memory(bytes.data(), static_cast<int>(bytes.size()),
                                              &channels, &rate, &decoded);
  // stb_vorbis allocates the buffer with malloc, so std::free releases it, on the failing return
  // below too.
  std::unique_ptr<short, void (*)(void*)> owned(decoded, std::free);
  if (frames <= 0 || channels <= 0 || rate <= 0 || !decoded)
    return Fail(name, "is not an Ogg Vorbis file");
  // frames counts samples per channel, so the decoded buffer holds frames times channels values.
  std::vector<float> samples(static_cast<size_t>(frames) * static_cast<size_t>(channels));
  for (size_t i = 0; i < samples.size(); ++i)
    samples[i] = static_cast<float>(decoded[i]) / 32768.0f;
  return {std::make_shared<AudioClip>(std::move(name), rate, channels, std::move(samples)), {}};
}

ClipResult LoadClipFile(const std::filesystem::path& path) {
  std::string ext = path.extension().string();
  // std::tolower is undefined for negative values other than EOF, hence the cast to unsigned char.
  for (char& c : ext) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  if (ext == ".ogg") return LoadWith(path, ParseOgg);
  // Any other extension, or none, is tried as WAV.
  return LoadWav(path);
}

}  // namespace sf
