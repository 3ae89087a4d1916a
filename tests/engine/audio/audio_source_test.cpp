/*
 * Plays sounds through AudioSource components and checks what the null backend recorded: gains,
 * the number of voices, distance fading, per-clip voice limits and refused settings. A play is
 * recorded at once, but voices end and a moved source is heard anew only when frames are stepped.
 * Tests therefore alternate between calling the source and stepping the harness, then read the
 * backend's list of plays or its count of playing voices.
 */
#include "engine/audio/audio_source.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "engine/audio/audio.h"
#include "engine/audio/audio_listener.h"
#include "engine/audio/null_audio_backend.h"
#include "tests/support/headless_harness.h"

namespace sf {
namespace {

// An eighth of a second is exact in binary, so frame times add up without rounding: four frames
// are exactly the 0.5 s that the shot clip lasts.
constexpr double kDt = 0.125;

// Members initialise in the order they are declared. The harness must stay first, because the
// references below it point into its world, and the emitter must come before the source added to
// it.
struct AudioFixture : ::testing::Test {
  testing::HeadlessHarness h{WorldOptions{.frameDt = kDt}};
  Audio& audio = h.world().Get<Audio>();
  NullAudioBackend& backend = static_cast<NullAudioBackend&>(audio.backend());
  GameObject& emitter = h.world().CreateObject("Emitter");
  AudioSource& source = emitter.AddComponent<AudioSource>();
  std::shared_ptr<const AudioClip> shot = AudioClip::Tone("shot", 440, 0.5f, 0.5f, 8000);
  std::shared_ptr<const AudioClip> engine = AudioClip::Tone("engine", 60, 1, 0.5f, 8000);
};

TEST_F(AudioFixture, PlaysAreRecordedWithNameVolumeAndTime) {
  h.StepFrames(4);
  source.SetVolume(0.8f);
  audio.SetMasterVolume(0.5f);
  source.PlayOneShot(shot);
  source.PlayOneShot(shot, 0.5f);  // overlaps the first
  ASSERT_EQ(backend.plays().size(), 2u);
  // The second shot. Its volume is the source's times the shot's, 0.8 * 0.5 = 0.4, and its gain
  // also takes in the master volume, 0.4 * 0.5 = 0.2. Four frames had passed, so its time is 0.5.
  const auto& p = backend.plays()[1];
  EXPECT_EQ(p.clip, "shot");
  EXPECT_FLOAT_EQ(p.volume, 0.4f);
  EXPECT_FLOAT_EQ(p.gain, 0.2f);
  EXPECT_DOUBLE_EQ(p.time, 0.5);
  EXPECT_TRUE(p.oneShot);
  EXPECT_EQ(backend.playingCount(), 2u);
  EXPECT_TRUE(source.isPlaying());
  h.StepFrames(4);  // the clip is 0.5 s long
  EXPECT_FALSE(source.isPlaying());
}

TEST_F(AudioFixture, ALongRunKeepsOnlyTheLatestPlays) {
  // Enough plays to make the backend drop old ones several times over. The list may grow to twice
  // kPlaysKept before it is cut, but must never end up shorter than kPlaysKept.
  const size_t total = 5 * NullAudioBackend::kPlaysKept + 3;
  for (size_t i = 0; i < total; ++i) {
    emitter.transform().SetPosition(Vec3(static_cast<float>(i), 0, 0));  // marks each play
    source.PlayOneShot(shot);
    ASSERT_LE(backend.plays().size(), 2 * NullAudioBackend::kPlaysKept);
  }
  ASSERT_GE(backend.plays().size(), NullAudioBackend::kPlaysKept);
  EXPECT_FLOAT_EQ(backend.plays().back().position.x, static_cast<float>(total - 1));
  // Plays are numbered from 0 by their x position. If only the oldest were dropped, the first one
  // left has the number total minus the plays still held.
  const size_t first = total - backend.plays().size();
  EXPECT_FLOAT_EQ(backend.plays().front().position.x, static_cast<float>(first)) << "in order";
}

TEST_F(AudioFixture, PlayRestartsOneVoiceLoopsAndStopEndsAll) {
  source.clip = engine;
  source.loop = true;
  source.Play();
  // Replaces the voice of the first Play instead of adding one, so with the one-shot below two
  // voices sound, not three.
  source.Play();
  source.PlayOneShot(shot);
  EXPECT_EQ(backend.playingCount(), 2u);
  // Five seconds: the one-shot has long ended, so only the loop can keep isPlaying true.
  h.StepFrames(40);
  EXPECT_TRUE(source.isPlaying());  // the loop goes on
  source.Stop();
  EXPECT_FALSE(source.isPlaying());
  EXPECT_EQ(backend.playingCount(), 0u);

  source.Play();
  emitter.SetActive(false);  // a disabled source falls silent
  EXPECT_EQ(backend.playingCount(), 0u);
}

TEST_F(AudioFixture, MasterVolumeReachesPlayingVoices) {
  source.clip = engine;
  source.loop = true;
  source.Play();
  audio.SetMasterVolume(0);
  // The loop is the only voice started in this test, and 1 is its id. No frame is stepped, so the
  // new master volume has to reach it at once.
  EXPECT_FLOAT_EQ(backend.GainOf(1), 0);
  audio.SetMasterVolume(3);
  // Too large a value is clamped to 1, while NaN below is refused with an error and leaves the old
  // value in place.
  EXPECT_EQ(audio.masterVolume(), 1);
  h.ExpectError("Master volume that is not a number refused");
  audio.SetMasterVolume(std::nanf(""));
  EXPECT_EQ(audio.masterVolume(), 1);
}

TEST_F(AudioFixture, PositionalSoundFadesWithDistanceAndPans) {
  auto& listener = h.world().CreateObject("Listener").AddComponent<AudioListener>();
  source.SetSpatialBlend(1);
  source.rolloff = Rolloff::Linear;
  source.SetDistances(1, 151);
  source.clip = engine;
  source.loop = true;
  // The listener stands at the origin, so the distance is 76, the middle of the range 1 to 151:
  // (151 - 76) / 150 = 0.5.
  emitter.transform().SetPosition({76, 0, 0});
  source.Play();
  EXPECT_FLOAT_EQ(backend.plays()[0].gain, 0.5f);
  emitter.transform().SetPosition({0, 0, 200});  // beyond the maximum distance
  // The gain of a playing voice follows its source's position once a frame, so the move shows only
  // after this step.
  h.StepFrames(1);
  EXPECT_FLOAT_EQ(backend.GainOf(1), 0);

  // Inside the minimum distance nothing is lost. Linear rolloff reaches 0 at the maximum.
  // Logarithmic rolloff is minimum over distance, 1 / 4 = 0.25, and beyond the maximum it holds
  // its value there, 1 / 151, instead of going silent.
  struct Case {
    Rolloff rolloff;
    float distance, attenuation;
  } cases[] = {{Rolloff::Linear, 0.5f, 1},
               {Rolloff::Linear, 151, 0},
               {Rolloff::Logarithmic, 4, 0.25f},
               {Rolloff::Logarithmic, 1000, 1 / 151.0f}};
  for (const Case& c : cases) {
    source.rolloff = c.rolloff;
    EXPECT_NEAR(source.Attenuation(c.distance), c.attenuation, 1e-5);
  }

  source.Stop();
  source.rolloff = Rolloff::Linear;
  listener.transform().SetPosition({0, 0, 0});
  emitter.transform().SetPosition({5, 0, 0});
  source.PlayOneShot(shot);
  // At distance 5 the linear rolloff leaves (151 - 5) / 150, about 0.97.
  EXPECT_GT(backend.plays().back().gain, 0.9f);
  source.SetSpatialBlend(0);  // flat: distance no longer matters
  emitter.transform().SetPosition({500, 0, 0});
  source.PlayOneShot(shot);
  EXPECT_FLOAT_EQ(backend.plays().back().gain, 1);
  source.SetSpatialBlend(0.5f);  // half flat, half faded out to nothing
  source.PlayOneShot(shot);
  EXPECT_FLOAT_EQ(backend.plays().back().gain, 0.5f);
}

// Makes a tone of which at most maxVoices may sound at a time. The limit is set before the clip is
// handed out as const.
std::shared_ptr<const AudioClip> Capped(std::string name, float seconds, int maxVoices) {
  auto clip = AudioClip::Tone(std::move(name), 440, seconds, 0.5f, 8000);
  clip->SetMaxVoices(maxVoices);
  return clip;
}

// Counts recorded plays by clip name, ended ones included. The backend forgets old plays, so the
// count is complete only while a test starts fewer than it keeps.
size_t PlaysOf(const NullAudioBackend& backend, const std::string& clip) {
  return static_cast<size_t>(std::count_if(backend.plays().begin(), backend.plays().end(),
                                           [&](const auto& p) { return p.clip == clip; }));
}

TEST_F(AudioFixture, AHundredShotsInOneFrameStartOnlyTheClipsVoicesUntilTheyEnd) {
  const auto capped = Capped("shot", 0.5f, 4);
  AudioSource& other = h.world().CreateObject("Other").AddComponent<AudioSource>();
  // Even shots go to one source and odd ones to the other, so the four that start are two on each.
  // The count after other.Stop() below rests on this.
  for (int i = 0; i < 100; ++i) (i % 2 ? other : source).PlayOneShot(capped);
  EXPECT_EQ(backend.plays().size(), 4u) << "the limit holds across sources";
  h.StepFrames(2);
  source.PlayOneShot(capped);
  EXPECT_EQ(backend.plays().size(), 4u) << "dropped while all four still play";
  h.StepFrames(2);  // the clip is 0.5 s long
  // All four voices have ended by now, so four more of these shots start, again two on each
  // source: 4 + 4 = 8 plays.
  for (int i = 0; i < 100; ++i) (i % 2 ? other : source).PlayOneShot(capped);
  EXPECT_EQ(backend.plays().size(), 8u);
  EXPECT_EQ(backend.playingCount(), 4u);
  other.Stop();  // stopped voices free their places at once
  // Stopping the other source ended its two voices, so two of these shots find a place: 8 + 2 =
  // 10.
  for (int i = 0; i < 100; ++i) source.PlayOneShot(capped);
  EXPECT_EQ(backend.plays().size(), 10u);
}

TEST_F(AudioFixture, LoopsHoldTheirPlaceUntilStoppedAndARestartKeepsIt) {
  const auto hum = Capped("hum", 1, 2);
  std::vector<AudioSource*> tanks;
  // A and B take the two places of the clip, and the Play of C is dropped.
  for (const char* name : {"A", "B", "C"}) {
    AudioSource& s = h.world().CreateObject(name).AddComponent<AudioSource>();
    s.clip = hum;
    s.loop = true;
    s.Play();
    tanks.push_back(&s);
  }
  // Two and a half lengths of the clip. Loops do not give up their places at the clip's end, and C
  // is not queued to start later.
  h.StepFrames(20);
  EXPECT_TRUE(tanks[0]->isPlaying());
  EXPECT_TRUE(tanks[1]->isPlaying());
  EXPECT_FALSE(tanks[2]->isPlaying());
  // The clip is at its limit here, so a restart must give back or reuse its own voice's place;
  // counted as one more voice it would be refused.
  tanks[0]->Play();
  EXPECT_TRUE(tanks[0]->isPlaying());
  tanks[2]->Play();
  EXPECT_FALSE(tanks[2]->isPlaying());
  tanks[1]->Stop();
  tanks[2]->Play();
  EXPECT_TRUE(tanks[2]->isPlaying());
}

TEST_F(AudioFixture, EachClipCountsOnlyItsOwnVoices) {
  const auto crack = Capped("crack", 0.5f, 6);
  const auto boom = Capped("boom", 0.5f, 2);
  // No frame is stepped, so no voice ends and each limited clip stops at its own limit however
  // many others sound.
  for (int i = 0; i < 50; ++i) {
    source.PlayOneShot(crack);
    source.PlayOneShot(boom);
    source.PlayOneShot(shot);  // no limit
  }
  EXPECT_EQ(PlaysOf(backend, "crack"), 6u);
  EXPECT_EQ(PlaysOf(backend, "boom"), 2u);
  EXPECT_EQ(PlaysOf(backend, "shot"), 50u);
}

TEST_F(AudioFixture, MissingClipsAndBadSettingsAreRefused) {
  // The clip was never set. Both this and a null one-shot start nothing and log instead of
  // failing.
  source.Play();
  source.PlayOneShot(nullptr);
  EXPECT_TRUE(backend.plays().empty());
  EXPECT_TRUE(h.log().Contains("no clip"));
  h.ExpectError("distances 10 .. 5 refused");
  source.SetDistances(10, 5);
  // A refused pair changes neither distance, so the default of 500 remains. Pitch, in contrast, is
  // clamped to its upper limit of 3.
  EXPECT_EQ(source.maxDistance(), 500);
  source.SetPitch(10);
  EXPECT_EQ(source.pitch(), 3);
}

}  // namespace
}  // namespace sf
