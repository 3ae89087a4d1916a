/*
 * Moves the player's vehicle in and out of the heal zone and checks its health and the number of
 * heal sounds. Healing belongs to the entry, not to the stay, so a test that wants a second refill
 * has to drive out first. The guard group keeps the level from being won meanwhile.
 */
#include "game/player/heal_area.h"

#include <algorithm>

#include "engine/audio/audio.h"
#include "engine/audio/null_audio_backend.h"
#include "engine/graphics/mesh_renderer.h"
#include "game/player/player_controller.h"
#include "game/player/player_live.h"
#include "tests/game/combat/army_stand_ins.h"
#include "tests/game/game_harness.h"

namespace sf::testing {
namespace {

struct HealAreaTest : ::testing::Test {
  GameHarness h;
  GameObject* zone = nullptr;
  PlayerController* player = nullptr;

  void SetUp() override {
    h.options().level = 2;
    h.BootToGame();
    GuardGroup(h.world());
    zone = h.world().Find("HealArea");
    player = h.world().FindObjectOfType<PlayerController>();
    ASSERT_TRUE(zone && player);
  }
  PlayerLive& Live() { return *player->GetPlayerLive(); }
  size_t HealSounds() {
    // The cast relies on the harness running the null audio backend, whose list of plays gives a
    // running total, not a count per entry.
    const auto& plays = static_cast<NullAudioBackend&>(h.world().Get<Audio>().backend()).plays();
    return static_cast<size_t>(
        std::count_if(plays.begin(), plays.end(), [](const auto& p) { return p.clip == "heal"; }));
  }
  // Sets the position directly, then steps a few frames so that the entry is noticed.
  void DriveIn() {
    player->transform().SetPosition(zone->transform().position());
    h.Frames(3);
  }
  void DriveOut() {
    player->transform().SetPosition(zone->transform().position() - Vec3(8, 0, 0));
    h.Frames(3);
  }
};

TEST_F(HealAreaTest, IsDrawnInTheBaseAsAMarkingOnTheFloor) {
  Transform* look = zone->transform().Find("HealAreaLook");
  ASSERT_NE(look, nullptr);
  EXPECT_TRUE(look->gameObject().activeInHierarchy());
  EXPECT_GT(look->gameObject().GetComponentsInChildren<MeshRenderer>().size(), 4u);
}

TEST_F(HealAreaTest, AtFullHealthAnEntryOnlyPlaysItsSound) {
  const int full = Live().FullHealth();
  ASSERT_EQ(Live().Health(), full);
  DriveIn();
  EXPECT_EQ(HealSounds(), 1u);
  EXPECT_EQ(Live().Health(), full);
}

TEST_F(HealAreaTest, EveryEntryRefillsAHurtVehicle) {
  const int full = Live().FullHealth();
  for (int entry = 1; entry <= 2; ++entry) {
    Live().GetDamage(full / 2);
    DriveIn();
    EXPECT_EQ(Live().Health(), full) << entry;
    EXPECT_EQ(HealSounds(), static_cast<size_t>(entry));
    h.Seconds(1);  // standing on heals nothing more
    // Hurt while still inside, the vehicle stays 10 short of full. The second pass then starts
    // from that lower health and must still end at full.
    Live().GetDamage(10);
    h.Frames(3);
    EXPECT_EQ(Live().Health(), full - 10) << entry;
    DriveOut();
  }
}

}  // namespace
}  // namespace sf::testing
