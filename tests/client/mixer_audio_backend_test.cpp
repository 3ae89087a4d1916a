#include "client/mixer_audio_backend.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <thread>

#include "engine/audio/audio.h"
#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/core/log.h"
#include "tests/support/headless_harness.h"

namespace sf {
namespace {

// Without a sound card the probe of the sound systems fails; that is for the log to say,
// in one line, not for ALSA to print on the terminal.
TEST(MixerAudioBackend, OpeningWritesNothingToTheTerminal) {
  std::string error;
  ::testing::internal::CaptureStderr();
  auto backend = MixerAudioBackend::Open(error);
  const std::string printed = ::testing::internal::GetCapturedStderr();
  ASSERT_NE(backend, nullptr) << error;
  EXPECT_EQ(printed.find("ALSA lib"), std::string::npos) << printed;
}

// On a machine without a sound card this runs on SDL's dummy driver, which still plays in
// real time: voices start, stop and end as they would on a speaker.
TEST(MixerAudioBackend, VoicesStartStopAndEndOnTheirOwn) {
  std::string error;
  auto backend = MixerAudioBackend::Open(error);
  ASSERT_NE(backend, nullptr) << error;
  VoiceStart v;
  v.clip = AudioClip::Tone("hum", 220, 5);
  v.loop = true;
  const VoiceId hum = backend->Start(v);
  ASSERT_NE(hum, 0u);
  EXPECT_TRUE(backend->IsPlaying(hum));
  backend->SetGain(hum, 0.2f, -1);
  backend->Stop(hum);
  EXPECT_FALSE(backend->IsPlaying(hum));

  v.clip = AudioClip::Tone("blip", 880, 0.05f);
  v.loop = false;
  v.pitch = 2;  // resampled: twice as fast
  const VoiceId blip = backend->Start(v);
  ASSERT_NE(blip, 0u);
  for (int i = 0; i < 200 && backend->IsPlaying(blip); ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  EXPECT_FALSE(backend->IsPlaying(blip));
  EXPECT_FALSE(backend->IsPlaying(12345));
}

TEST(MixerAudioBackend, MoreVoicesThanChannelsDropsTheExtraOnes) {
  std::string error;
  auto backend = MixerAudioBackend::Open(error);
  ASSERT_NE(backend, nullptr) << error;
  VoiceStart v;
  v.clip = AudioClip::Tone("crack", 440, 2);
  int started = 0;
  for (int i = 0; i < MixerAudioBackend::kChannels + 5; ++i) started += backend->Start(v) != 0;
  EXPECT_EQ(started, MixerAudioBackend::kChannels);
  v.clip = std::make_shared<const AudioClip>("silent", 44100, 1, std::vector<float>{});
  EXPECT_EQ(backend->Start(v), 0u);
}

TEST(MixerAudioBackend, HoldsTheClipsVoiceLimitAndFreesPlacesAsVoicesEnd) {
  std::string error;
  auto mixer = MixerAudioBackend::Open(error);
  ASSERT_NE(mixer, nullptr) << error;
  testing::HeadlessHarness h;
  Audio& audio = h.world().Get<Audio>();
  audio.SetBackend(std::move(mixer));
  auto& source = h.world().CreateObject("Gun").AddComponent<AudioSource>();
  auto clip = AudioClip::Tone("shot", 440, 0.05f);
  clip->SetMaxVoices(4);
  const auto burst = [&] {
    std::vector<VoiceId> started;
    for (int i = 0; i < 100; ++i)
      if (const VoiceId id = audio.Play(source, clip, 1, true)) started.push_back(id);
    return started;
  };
  const std::vector<VoiceId> first = burst();
  EXPECT_EQ(first.size(), 4u);
  const auto playing = [&] {
    return std::any_of(first.begin(), first.end(),
                       [&](VoiceId id) { return audio.backend().IsPlaying(id); });
  };
  for (int i = 0; i < 200 && playing(); ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  EXPECT_EQ(burst().size(), 4u);
}

}  // namespace
}  // namespace sf
