#include "game/player/gun_handler.h"

#include <gtest/gtest.h>

#include "game/player/player_live.h"
#include "tests/game/player/player_guns_game.h"

namespace sf::testing {
namespace {

constexpr double FRAME = PlayerGunsGame::FRAME;

// A three-gun body on the player's turret in place of the tank's own guns: a main gun with
// one muzzle (cooldown 1), a burst gun with two (0.5) and a heavy gun with one (2).
struct GunHandlerTest : ::testing::Test {
  void SetUp() override {
    game.guns.at(0)->gameObject().SetActive(false);  // the tank's own rhythm fires nothing
    GameObject& body = game.h.world().CreateObject("ThreeGunBody", &game.turret->transform());
    body.SetActive(false);
    handler = &body.AddComponent<GunHandler>();
    handler->towerRotater = game.turret;
    handler->playerController = game.player;
    const float cooldowns[] = {1, 0.5f, 2};
    const int muzzles[] = {1, 2, 1};
    for (int i = 0; i < 3; ++i) {
      GameObject& go = game.h.world().CreateObject("Gun", &body.transform());
      auto& gun = go.AddComponent<TankGun>();
      gun.weaponData = game.guns[0]->weaponData;
      for (int m = 0; m < muzzles[i]; ++m)
        gun.shootPoint.emplace_back(&game.h.world().CreateObject("Muzzle", &go.transform()));
      game.Count(gun, i, cooldowns[i]);
      handler->guns[static_cast<size_t>(i)] = &gun;
    }
  }
  // The handler's shots from the first one on, as (gun, seconds after the first shot).
  std::vector<std::pair<int, double>> Fire(double seconds) {
    handler->gameObject().SetActive(true);
    game.Enemy({0, 0, 20});
    game.h.Seconds(seconds);
    std::vector<std::pair<int, double>> out;
    for (const ShotSeen& s : game.shots) out.emplace_back(s.gun, s.time - game.shots[0].time);
    return out;
  }

  PlayerGunsGame game;
  GunHandler* handler = nullptr;
};

void ExpectShots(const std::vector<std::pair<int, double>>& seen,
                 const std::vector<std::pair<int, double>>& expected) {
  ASSERT_GE(seen.size(), expected.size());
  for (size_t i = 0; i < expected.size(); ++i) {
    EXPECT_EQ(seen[i].first, expected[i].first) << "shot " << i;
    // Every wait ends at the first frame past its time, so a frame late at most per wait.
    EXPECT_NEAR(seen[i].second, expected[i].second, 4 * FRAME) << "shot " << i;
  }
}

TEST_F(GunHandlerTest, MainThenThreeBurstsThenHeavyEachAfterItsCooldown) {
  // Main; a second later three bursts from both burst muzzles 0.15 s apart; 0.15 s and the
  // burst cooldown later the heavy gun; its 2 s cooldown later the main gun again.
  ExpectShots(
      Fire(4.5),
      {{0, 0}, {1, 1}, {1, 1}, {1, 1.15}, {1, 1.15}, {1, 1.3}, {1, 1.3}, {2, 1.95}, {0, 3.95}});
}

TEST_F(GunHandlerTest, AnInactiveBurstGunIsPassedStraightToTheHeavyGun) {
  handler->guns[GunHandler::BURST_GUN]->gameObject().SetActive(false);
  ExpectShots(Fire(3.5), {{0, 0}, {2, 1}, {0, 3}});
}

TEST_F(GunHandlerTest, NoTargetOrADeadPlayerHoldsTheMainGun) {
  handler->gameObject().SetActive(true);
  game.h.Seconds(1);
  EXPECT_TRUE(game.shots.empty());
  game.player->GetPlayerLive()->SetHealth(0);
  game.Enemy({0, 0, 20});
  game.h.Seconds(1);
  EXPECT_TRUE(game.shots.empty());
}

}  // namespace
}  // namespace sf::testing
