#pragma once
#include <fmt/format.h>

#include <string_view>

// The second error channel. Bad data is logged and answered with a safe value where it is
// read; a broken invariant (a programming error) goes through these macros instead: debug
// and sanitizer builds stop with the message, release builds log it as an error and go on.

namespace sf {

// Logs the failed check; stops the program unless NDEBUG is defined.
void CheckFailed(const char* file, int line, const char* condition, std::string_view message);

}  // namespace sf

#define SF_CHECK(condition, ...)                                                     \
  do {                                                                               \
    if (!(condition)) [[unlikely]]                                                   \
      ::sf::CheckFailed(__FILE__, __LINE__, #condition, ::fmt::format(__VA_ARGS__)); \
  } while (false)

// In release builds the function returns `value` (write nothing for a void function).
#define SF_CHECK_OR_RETURN(condition, value, ...)                                    \
  do {                                                                               \
    if (!(condition)) [[unlikely]] {                                                 \
      ::sf::CheckFailed(__FILE__, __LINE__, #condition, ::fmt::format(__VA_ARGS__)); \
      return value;                                                                  \
    }                                                                                \
  } while (false)
