#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/log.h"

namespace sf::testing {

// Fails the running test, when it goes, on every error line it was not told to expect and
// on every expected error that never came.
class ErrorCheck : public LogSink {
 public:
  ErrorCheck();
  ~ErrorCheck() override;
  ErrorCheck(const ErrorCheck&) = delete;
  ErrorCheck& operator=(const ErrorCheck&) = delete;

  // Error lines containing text are expected; at least one must come.
  void Expect(std::string text);
  void Write(LogLevel level, std::string_view message) override;

 private:
  struct Expected {
    std::string text;
    bool seen = false;
  };
  std::vector<Expected> expected_;
  std::vector<std::string> errors_;
};

}  // namespace sf::testing
