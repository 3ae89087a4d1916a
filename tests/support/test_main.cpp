#include <gtest/gtest.h>

#include <cstdlib>
#include <string_view>

#include "engine/core/log.h"

// CTest sets STEELFRONT_LOG_QUIET=1: only warnings and errors reach its output.
int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  if (const char* quiet = std::getenv("STEELFRONT_LOG_QUIET");
      quiet && std::string_view(quiet) == "1")
    sf::Log::SetStderrLevel(sf::LogLevel::Warning);
  return RUN_ALL_TESTS();
}
