/*
 * Checks the helper that fails a test on unexpected errors and on expected ones that never came.
 * Each failing check lives in its own block, since a missing error is known only when the check
 * ends.
 */
#include "tests/support/error_check.h"

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

namespace sf {
namespace {

TEST(ErrorCheck, FailsOnErrorsNotExpectedAndOnExpectedErrorsThatNeverCame) {
  EXPECT_NONFATAL_FAILURE(
      {
        testing::ErrorCheck check;
        Log::Error("a surprise");
      },
      "Unexpected error logged: a surprise");
  EXPECT_NONFATAL_FAILURE(
      {
        testing::ErrorCheck check;
        check.Expect("never");
      },
      "Expected an error containing \"never\"");
  testing::ErrorCheck check;
  // One expectation matches by part of the text and covers both errors.
  check.Expect("known fault");
  Log::Error("a known fault, twice");
  Log::Error("a known fault, twice");
  Log::Warning("a warning is no error");
}

}  // namespace
}  // namespace sf
