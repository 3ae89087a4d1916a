/*
 * Boots the game on a data folder that cannot be used, on a normal one and on one already in use,
 * and checks what the player is told and whether the game starts.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "engine/storage/storage.h"
#include "engine/ui/text.h"
#include "game/ui/save_notice.h"
#include "tests/game/game_harness.h"

namespace sf::testing {
namespace {

// A notice that is missing and one that is hidden both count as not shown.
bool NoticeShown(GameHarness& h) {
  GameObject* notice = h.world().Get<UiSystem>().Find("SaveNotice");
  return notice && notice->activeInHierarchy();
}

TEST(UnusableDataFolder, ThePlayerIsToldOnceOnScreenAndInTheLogAndPlayGoesOn) {
  GameHarness h;
  const auto blocked = h.dataFolder() / "blocked";
  // A plain file takes the path, so no folder can be created or opened there.
  std::ofstream(blocked) << "a file where the data folder should be";
  h.options().dataFolder = blocked;
  h.ExpectError("Progress cannot be saved");
  h.BootToGame();
  EXPECT_TRUE(NoticeShown(h));
  EXPECT_EQ(h.world().Get<UiSystem>().Find<Text>("SaveNoticeText")->text, SaveNotice::TEXT);
  // The five taps account for the 50000 coins checked below, and they keep changing the stored
  // values after the first failure. The message must still be logged just once.
  for (int i = 0; i < 5; ++i) ASSERT_TRUE(h.Tap("CheatButton").ok());
  h.Seconds(3);
  EXPECT_EQ(h.world().Get<Storage>().prefs().GetInt("Coins"), 50000) << "the run goes on in memory";
  EXPECT_EQ(h.log().Count("Progress cannot be saved"), 1u);
}

TEST(UnusableDataFolder, AUsableFolderShowsNoNotice) {
  GameHarness h;
  h.BootToGame();
  ASSERT_TRUE(h.Tap("CheatButton").ok());
  EXPECT_FALSE(NoticeShown(h));
  EXPECT_EQ(h.log().Count("Progress cannot be saved"), 0u);
}

TEST(UnusableDataFolder, ASecondInstanceOnTheSameFolderDoesNotBoot) {
  GameHarness h;
  h.BootToGame();
  // The first game is still running here and holds the folder, which is why the second one has to
  // fail.
  GameApp second(h.options());
  std::string error;
  EXPECT_FALSE(second.Boot(&error));
  EXPECT_NE(error.find("another instance"), std::string::npos) << error;
}

}  // namespace
}  // namespace sf::testing
