/*
 * Boots level 2 and restarts it on the same harness: the first run must build the navigation mesh
 * itself and find a point on it, and the second must take the mesh from the cache.
 */
#include "game/content/level_navigation.h"

#include <gtest/gtest.h>

#include "engine/nav/navigation.h"
#include "tests/game/game_harness.h"

namespace sf::testing {
namespace {

TEST(LevelNavigation, TheLevelsMeshIsBakedOnceAndLoadedAfterwards) {
  GameHarness h;
  h.options().level = 2;
  h.BootToGame();
  auto* nav = h.world().FindObjectOfType<LevelNavigation>();
  ASSERT_NE(nav, nullptr);
  EXPECT_FALSE(nav->loadedFromCache());
  ASSERT_NE(h.world().Get<Navigation>().mesh(), nullptr);
  EXPECT_TRUE(h.world().Get<Navigation>().NearestPoint({0, 0, -20}).has_value());
  h.Restart();
  EXPECT_TRUE(h.world().FindObjectOfType<LevelNavigation>()->loadedFromCache());
}

}  // namespace
}  // namespace sf::testing
