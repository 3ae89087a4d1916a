#pragma once
#include <filesystem>
#include <string>
#include <vector>

#include "engine/storage/file_io.h"
#include "engine/storage/json_record.h"
#include "tests/game/game_harness.h"
#include "tests/support/headless_harness.h"

namespace sf::testing {

// A content folder holding a copy of the fixture data, whose level files a test may rewrite.
class FixtureContent {
 public:
  FixtureContent() {
    std::filesystem::copy(SF_GAME_FIXTURES, folder_.path(),
                          std::filesystem::copy_options::recursive |
                              std::filesystem::copy_options::overwrite_existing);
  }
  const std::filesystem::path& path() const { return folder_.path(); }
  Json Level(const std::string& file) const {
    return Json::parse(ReadTextFile(LevelPath(file)).text);
  }
  void SetLevel(const std::string& file, const Json& level) const {
    EXPECT_TRUE(WriteFileAtomic(LevelPath(file), level.dump(2)));
  }
  // The level list: these files, in play order.
  void SetList(const std::vector<std::string>& files) const {
    SetLevel("levels.json", Json{{"levels", files}});
  }
  // The level's enemy groups replaced by `groups`, a JSON list as level files hold it.
  void SetEnemyGroups(const std::string& file, const char* groups) const {
    Json level = Level(file);
    level["enemyGroups"] = Json::parse(groups);
    SetLevel(file, level);
  }
  // A game on the level of that number, played from this content.
  void PlayLevel(GameHarness& h, int number) const {
    h.options().contentFolder = path();
    h.options().level = number;
    h.BootToGame();
  }

 private:
  std::filesystem::path LevelPath(const std::string& file) const {
    return folder_.path() / "levels" / file;
  }
  TempFolder folder_;
};

}  // namespace sf::testing
