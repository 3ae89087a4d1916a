/*
 * Error lines are gathered while the object lives and matched with the expected texts when it is
 * destroyed.
 */
#include "tests/support/error_check.h"

#include <gtest/gtest.h>

namespace sf::testing {

ErrorCheck::ErrorCheck() { Log::AddSink(this); }

ErrorCheck::~ErrorCheck() {
  // Stops listening first, so errors_ cannot grow while it is walked.
  Log::RemoveSink(this);
  for (const std::string& line : errors_) {
    bool expected = false;
    // Goes on after a match, as one line may meet several expected texts.
    for (Expected& e : expected_)
      if (line.find(e.text) != std::string::npos) expected = e.seen = true;
    if (!expected) ADD_FAILURE() << "Unexpected error logged: " << line;
  }
  for (const Expected& e : expected_)
    if (!e.seen) ADD_FAILURE() << "Expected an error containing \"" << e.text << "\"; none came";
}

void ErrorCheck::Expect(std::string text) { expected_.push_back({std::move(text)}); }

void ErrorCheck::Write(LogLevel level, std::string_view message) {
  if (level == LogLevel::Error) errors_.emplace_back(message);
}

}  // namespace sf::testing
