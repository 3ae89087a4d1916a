/*
 * Logs before aborting, so the reason for the stop has already reached the log.
 */
#include "engine/core/check.h"

#include <cstdlib>

#include "engine/core/log.h"

namespace sf {

void CheckFailed(const char* file, int line, const char* condition, std::string_view message) {
  Log::Error("{} ({}:{}, check failed: {})", message, file, line, condition);
#ifndef NDEBUG
  std::abort();
#endif
}

}  // namespace sf
