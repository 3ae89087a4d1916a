#pragma once
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/storage/file_io.h"
#include "tests/support/headless_harness.h"

namespace sf::testing {

inline const std::filesystem::path SHIPPED_DATA =
    std::filesystem::path(STEELFRONT_SOURCE_DIR) / "data";

// One damaged record: in `file` (below the copied folders) `from` becomes `to`, and the
// loader's error must contain `expected`.
struct RecordEdit {
  std::string file, from, to, expected;
};

// For each edit, loads a copy of the shipped `folders` with that one change through
// load(contentFolder, &error) and expects it to fail with the expected message.
template <class Load>
void ExpectEditsRejected(const std::vector<std::string>& folders,
                         const std::vector<RecordEdit>& edits, Load load) {
  for (const RecordEdit& e : edits) {
    TempFolder folder;
    for (const std::string& f : folders) std::filesystem::copy(SHIPPED_DATA / f, folder.path() / f);
    const auto file = folder.path() / e.file;
    std::string text = ReadTextFile(file).text;
    const auto at = text.find(e.from);
    ASSERT_NE(at, std::string::npos) << e.file << ": " << e.from;
    text.replace(at, e.from.size(), e.to);
    ASSERT_TRUE(WriteFileAtomic(file, text));
    std::string error;
    EXPECT_FALSE(load(folder.path(), &error)) << e.file << ": " << e.to;
    EXPECT_NE(error.find(e.expected), std::string::npos) << error;
  }
}

}  // namespace sf::testing
