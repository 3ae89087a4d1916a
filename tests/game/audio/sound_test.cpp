/*
 * Plays sounds against a backend that records each play, so counts, clips and pitch can be checked
 * without listening. The global handler and the positional manager take the same sound record. The
 * second test checks that a burst of one combat sound is held to a few voices.
 */
#include <gtest/gtest.h>

#include "engine/audio/audio.h"
#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/null_audio_backend.h"
#include "game/audio/audio_manager.h"
#include "game/audio/game_audio_handler.h"
#include "game/templates/combat_sounds.h"
#include "tests/support/headless_harness.h"

namespace sf::testing {
namespace {

TEST(Sound, PlayersUseTheRecordsVolumeAndPitchAndThePositionalOneOnlyWhenActive) {
  HeadlessHarness h;
  // The cast is unchecked, so it relies on the harness having installed the null backend.
  auto& backend = static_cast<NullAudioBackend&>(h.world().Get<Audio>().backend());
  const SoundSO blip{"Coin", AudioClip::Tone("coin", 880, 0.1f), 0.4f, 1.5f, 128, false};
  auto& global = h.world().CreateObject("GameAudioHandler").AddComponent<GameAudioHandler>();
  global.PlayEffect(blip);
  global.PlayEffect(blip);
  ASSERT_EQ(backend.plays().size(), 2u) << "plays overlap";
  EXPECT_EQ(backend.plays()[0].clip, "coin");
  EXPECT_FLOAT_EQ(backend.plays()[0].pitch, 1.5f);
  // Volume is read from the source, while pitch is taken from the recorded play.
  EXPECT_FLOAT_EQ(global.Source()->volume(), 0.4f);

  GameObject& tank = h.world().CreateObject("Tank");
  auto& positional = tank.AddComponent<AudioManager>();
  EXPECT_FLOAT_EQ(positional.Source()->spatialBlend(), 1);
  EXPECT_FLOAT_EQ(positional.Source()->maxDistance(), 150);
  positional.PlayEffect(blip);
  EXPECT_EQ(backend.plays().size(), 3u);
  tank.SetActive(false);
  // The object is inactive now, so the count must stay at 3.
  positional.PlayEffect(blip);
  EXPECT_EQ(backend.plays().size(), 3u);
}

TEST(Sound, ABattlesShotsPlayOnlyAFewVoicesOfEachCombatSound) {
  HeadlessHarness h;
  auto& backend = static_cast<NullAudioBackend&>(h.world().Get<Audio>().backend());
  auto& global = h.world().CreateObject("GameAudioHandler").AddComponent<GameAudioHandler>();
  for (const char* name : {"Tank Shot", "Rifle Shot", "Explosion", "Shot Hit"}) {
    const SoundSO sound = CombatSound(name);
    ASSERT_NE(sound.clip, nullptr) << name;
    // Cleared for each name, so that every sound is counted on its own.
    backend.ClearPlays();
    // All hundred requests come without a frame in between, and at most six may reach the backend.
    for (int i = 0; i < 100; ++i) global.PlayEffect(sound);
    EXPECT_GE(backend.plays().size(), 1u) << name;
    EXPECT_LE(backend.plays().size(), 6u) << name;
  }
}

}  // namespace
}  // namespace sf::testing
