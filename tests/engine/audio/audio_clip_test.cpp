/*
 * Builds small WAV files in memory and feeds them to the parser, so that a test can change one
 * header field and watch the effect. Good input is judged by its samples, frames and length, bad
 * input by an empty clip and, for WAV, its error text. Later tests read real files, through Audio
 * for WAV and through LoadClipFile for Ogg Vorbis.
 */
#include "engine/audio/audio_clip.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <fstream>

#include "engine/audio/audio.h"
#include "tests/support/headless_harness.h"

namespace sf {
namespace {

// Low byte first, as RIFF stores its numbers: 8000, or 0x1F40, becomes 40 1F 00 00.
void Put32(std::vector<uint8_t>& b, uint32_t v) {
  for (int i = 0; i < 4; ++i) b.push_back(static_cast<uint8_t>(v >> (8 * i)));
}
void Put16(std::vector<uint8_t>& b, uint16_t v) {
  b.push_back(static_cast<uint8_t>(v));
  b.push_back(static_cast<uint8_t>(v >> 8));
}
// Reads exactly four characters, so a shorter tag has to be padded with a space, as "fmt " is.
void PutTag(std::vector<uint8_t>& b, const char* tag) {
  for (int i = 0; i < 4; ++i) b.push_back(static_cast<uint8_t>(tag[i]));
}

// The defaults describe a valid 16-bit mono PCM file, so a case names only the fields it changes.
struct WavLayout {
  uint16_t format = 1;
  uint16_t channels = 1;
  uint32_t rate = 8000;
  uint16_t bits = 16;
  std::vector<uint8_t> data{};
  // Signed and wider than the 32-bit header field, so that -1 stays distinct from a claimed
  // 0xFFFFFFFF.
  int64_t claimedDataSize = -1;  // as written in the header; -1: the real size
  bool withData = true;
};

std::vector<uint8_t> MakeWav(const WavLayout& s) {
  std::vector<uint8_t> b;
  PutTag(b, "RIFF");
  Put32(b, 0);  // readers do not rely on it
  PutTag(b, "WAVE");
  PutTag(b, "LIST");  // an unknown chunk of odd size, padded, is skipped
  // The size leaves out the pad byte that follows. A reader that skips only 3 bytes would find the
  // next tag one byte off.
  Put32(b, 3);
  for (uint8_t c : {'a', 'b', 'c', '\0'}) b.push_back(c);
  PutTag(b, "fmt ");
  Put32(b, 16);
  Put16(b, s.format);
  Put16(b, s.channels);
  Put32(b, s.rate);
  Put32(b, s.rate * s.channels * s.bits / 8);
  Put16(b, static_cast<uint16_t>(s.channels * s.bits / 8));
  Put16(b, s.bits);
  if (!s.withData) return b;
  PutTag(b, "data");
  Put32(b, s.claimedDataSize >= 0 ? static_cast<uint32_t>(s.claimedDataSize)
                                  : static_cast<uint32_t>(s.data.size()));
  for (uint8_t c : s.data) b.push_back(c);
  return b;
}

TEST(AudioClip, DecodesEverySampleFormat) {
  float half = 0.5f;
  std::vector<uint8_t> floatBytes(4);
  std::memcpy(floatBytes.data(), &half, 4);
  struct Case {
    const char* what;
    WavLayout layout;
    // Full scale is 1. 8-bit samples are unsigned around 128, so 192 gives 64 / 128 = 0.5. The
    // wider integers are signed: 0x4000 / 32768 is 0.5, and the 24-bit 0xC00000 must keep its sign
    // to give -0.5.
    float first;
  } cases[] = {
      {"8-bit", {.bits = 8, .data = {192, 64}}, 0.5f},
      {"16-bit", {.bits = 16, .data = {0x00, 0x40, 0x00, 0xC0}}, 0.5f},
      {"24-bit", {.bits = 24, .data = {0x00, 0x00, 0xC0, 0, 0, 0}}, -0.5f},
      {"32-bit", {.bits = 32, .data = {0, 0, 0, 0x40}}, 0.5f},
      {"float", {.format = 3, .bits = 32, .data = floatBytes}, 0.5f},
  };
  for (const Case& c : cases) {
    ClipResult r = ParseWav("beep", MakeWav(c.layout));
    ASSERT_TRUE(r.clip) << c.what << ": " << r.error;
    EXPECT_NEAR(r.clip->samples()[0], c.first, 1e-6) << c.what;
    EXPECT_EQ(r.clip->sampleRate(), 8000);
  }
  // Eight bytes at two channels of two bytes each make 2 frames; length counts frames, not single
  // samples.
  ClipResult stereo = ParseWav("st", MakeWav({.channels = 2, .data = {0, 0, 0, 0, 0, 0, 0, 0}}));
  ASSERT_TRUE(stereo.clip);
  EXPECT_EQ(stereo.clip->frames(), 2u);
  EXPECT_DOUBLE_EQ(stereo.clip->length(), 2.0 / 8000);
}

TEST(AudioClip, DamagedFilesGiveClearErrors) {
  struct Case {
    const char* what;
    std::vector<uint8_t> bytes;
    const char* error;
  } cases[] = {
      {"empty", {}, "not a RIFF WAVE file"},
      {"text",
       {'h', 'e', 'l', 'l', 'o', ' ', 'w', 'o', 'r', 'l', 'd', '!'},
       "not a RIFF WAVE file"},
      {"12-bit", MakeWav({.bits = 12, .data = {0, 0}}), "12-bit samples are not supported"},
      {"no channels", MakeWav({.channels = 0, .data = {0, 0}}), "0 channels"},
      {"mp3 inside", MakeWav({.format = 0x55, .data = {0, 0}}), "unsupported sample format"},
      {"silly rate", MakeWav({.rate = 5, .data = {0, 0}}), "sample rate 5"},
  };
  for (const Case& c : cases) {
    ClipResult r = ParseWav("bad", c.bytes);
    EXPECT_FALSE(r.clip) << c.what;
    EXPECT_NE(r.error.find(c.error), std::string::npos) << c.what << ": " << r.error;
  }
  EXPECT_NE(ParseWav("bad", MakeWav({.withData = false})).error.find("no data chunk"),
            std::string::npos);
}

TEST(AudioClip, DataClaimingMoreThanTheFileHoldsKeepsWholeFrames) {
  // The claimed size is cut to the five bytes present. They hold two 16-bit mono frames, and the
  // odd last byte is dropped.
  ClipResult r =
      ParseWav("stream", MakeWav({.data = {0, 0x40, 0, 0x40, 0}, .claimedDataSize = 0xFFFFFFFF}));
  ASSERT_TRUE(r.clip) << r.error;
  EXPECT_EQ(r.clip->frames(), 2u);
}

TEST(AudioClip, LoadFromTheDataFolderOnceAndReportMissingFiles) {
  testing::TempFolder dir;
  const auto path = dir.path() / "coin.wav";
  // 1600 bytes are 800 samples of 16 bits, which last 0.1 s at 8000 Hz.
  const auto bytes = MakeWav({.data = std::vector<uint8_t>(1600, 0)});
  // The stream is a temporary, so it is closed at the end of the statement and the file is
  // complete before LoadClip reads it.
  std::ofstream(path, std::ios::binary)
      .write(reinterpret_cast<const char*>(bytes.data()), bytes.size());

  testing::HeadlessHarness h;
  Audio& audio = h.world().Get<Audio>();
  auto clip = audio.LoadClip(path);
  ASSERT_TRUE(clip);
  EXPECT_EQ(clip->name(), "coin");
  EXPECT_DOUBLE_EQ(clip->length(), 0.1);
  // Loading the same path again must return the same clip, not an equal copy.
  EXPECT_EQ(audio.LoadClip(path), clip);

  EXPECT_FALSE(audio.LoadClip(dir.path() / "missing.wav"));
  h.ExpectError("missing.wav\": cannot be read");
}

TEST(AudioClip, ToneHasItsLength) {
  // 0.25 s at 8000 Hz is 2000 frames, and 0.5 is the peak that no sample may exceed.
  auto tone = AudioClip::Tone("beep", 440, 0.25f, 0.5f, 8000);
  EXPECT_EQ(tone->frames(), 2000u);
  EXPECT_LE(*std::max_element(tone->samples().begin(), tone->samples().end()), 0.5f);
}

}  // namespace
}  // namespace sf

namespace sf {
TEST(AudioClip, OggVorbisFilesDecodeAndDamagedOnesAreRefused) {
  const std::filesystem::path file = std::filesystem::path(SF_AUDIO_TEST_DATA) / "blip.ogg";
  const ClipResult r = LoadClipFile(file);  // 0.1 s of 880 Hz, mono, 22050 Hz
  ASSERT_TRUE(r.clip) << r.error;
  EXPECT_EQ(r.clip->name(), "blip");
  EXPECT_EQ(r.clip->channels(), 1);
  EXPECT_EQ(r.clip->sampleRate(), 22050);
  EXPECT_NEAR(r.clip->length(), 0.1, 0.01);
  float peak = 0;
  for (float s : r.clip->samples()) peak = std::max(peak, std::abs(s));
  // Vorbis is lossy, so samples are not compared one by one; a clear peak shows that sound and not
  // silence was decoded.
  EXPECT_GT(peak, 0.3f);

  // Starts with the genuine Ogg page tag, so it has to be refused for what follows and not for a
  // wrong signature.
  const std::vector<uint8_t> junk = {'O', 'g', 'g', 'S', 0, 1, 2, 3};
  EXPECT_FALSE(ParseOgg("junk", junk).clip);
  EXPECT_FALSE(ParseOgg("empty", {}).clip);
}
}  // namespace sf
