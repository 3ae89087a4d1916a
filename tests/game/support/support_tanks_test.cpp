#include <gtest/gtest.h>

#include "engine/scene/game_object.h"
#include "game/player/player_controller.h"
#include "game/support/support_manager.h"
#include "game/support/support_tank_group.h"
#include "tests/game/game_harness.h"

namespace sf::testing {
namespace {

class SupportTanksTest : public ::testing::Test {
 protected:
  void Boot(int level) {
    h.options().level = level;
    h.BootToGame();
    manager = h.world().FindObjectOfType<SupportManager>();
    player = h.world().FindObjectOfType<PlayerController>();
    ASSERT_TRUE(manager && player);
  }
  Vec3 PlayerAt() { return player->transform().position(); }

  GameHarness h;
  SupportManager* manager = nullptr;
  PlayerController* player = nullptr;
};

TEST_F(SupportTanksTest, ASquadIsCreatedFiftyMetresAboveThePlayer) {
  Boot(1);
  manager->CallSupport();
  const Vec3 expected = PlayerAt() + Vec3(0, 50, 0);
  EXPECT_EQ(manager->SpawnPosition(), expected);
  SupportTankGroup* squad = h.world().FindObjectOfType<SupportTankGroup>();
  ASSERT_TRUE(squad);
  EXPECT_EQ(squad->transform().position(), expected);
}

}  // namespace
}  // namespace sf::testing
