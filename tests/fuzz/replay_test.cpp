// Replays every fuzz target over its seeds (corpus/<target>/) and the inputs that once broke
// it (crashes/<target>/): a fixed input that crashes again fails the suite.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>

#include "engine/storage/file_io.h"
#include "tests/fuzz/fuzz_target.h"

namespace sf::fuzz {
namespace {
std::map<std::string, Target>& Targets() {
  static std::map<std::string, Target> targets;
  return targets;
}
}  // namespace

bool Register(const char* name, Target target) { return Targets().emplace(name, target).second; }

namespace {

TEST(FuzzReplay, EveryTargetRunsOverItsSeedsAndPastCrashes) {
  ASSERT_EQ(Targets().size(), 7u);
  for (const auto& [name, target] : Targets()) {
    SCOPED_TRACE(name);
    size_t seeds = 0;
    for (const char* kind : {"corpus", "crashes"}) {
      const auto folder = std::filesystem::path(SF_FUZZ_DIR) / kind / name;
      std::error_code ec;
      for (const auto& entry : std::filesystem::directory_iterator(folder, ec)) {
        const ReadResult input = ReadTextFile(entry.path());
        ASSERT_TRUE(input.ok) << entry.path();
        target(reinterpret_cast<const uint8_t*>(input.text.data()), input.text.size());
        seeds += std::string(kind) == "corpus";
      }
    }
    EXPECT_GT(seeds, 0u) << "a target needs real files to start from";
  }
}

}  // namespace
}  // namespace sf::fuzz
