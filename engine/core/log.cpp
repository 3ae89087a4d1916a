/*
 * Passes each message to stderr, then to an optional file, then to the registered sinks, all kept
 * in one shared state. The level threshold applies to stderr alone; the file and the sinks get
 * every message. LogCapture is a sink that registers itself for its own lifetime and stores the
 * text without the level.
 */
#include "engine/core/log.h"

#include <algorithm>
#include <cstdio>

namespace sf {
namespace {
struct LogState {
  std::vector<LogSink*> sinks;
  LogLevel stderrLevel = LogLevel::Info;
  FILE* file = nullptr;
  ~LogState() {
    if (file) std::fclose(file);
  }
};
LogState& State() {
  // Created on first use, so logging also works from the constructors of other static objects.
  static LogState state;
  return state;
}
const char* Prefix(LogLevel level) {
  switch (level) {
    case LogLevel::Debug:
      return "debug: ";
    case LogLevel::Info:
      return "";
    case LogLevel::Warning:
      return "warning: ";
    case LogLevel::Error:
      return "error: ";
  }
  return "";
}
}  // namespace

void Log::Write(LogLevel level, std::string_view message) {
  LogState& s = State();
  if (level >= s.stderrLevel) fmt::print(stderr, "{}{}\n", Prefix(level), message);
  if (s.file) {
    fmt::print(s.file, "{}{}\n", Prefix(level), message);
    // Flushed per message, so the line is not lost in the buffer if the program aborts next, as
    // CheckFailed may do.
    std::fflush(s.file);
  }
  // Walks a copy, since a sink may add or remove sinks while it handles the message.
  for (LogSink* sink : std::vector<LogSink*>(s.sinks)) sink->Write(level, message);
}

void Log::AddSink(LogSink* sink) { State().sinks.push_back(sink); }
void Log::RemoveSink(LogSink* sink) { std::erase(State().sinks, sink); }
void Log::SetStderrLevel(LogLevel level) { State().stderrLevel = level; }

bool Log::SetFile(const std::string& path) {
  LogState& s = State();
  if (s.file) std::fclose(s.file);
  // Cleared before the open, so an empty path turns file logging off.
  s.file = nullptr;
  if (path.empty()) return true;
  s.file = std::fopen(path.c_str(), "a");
  return s.file != nullptr;
}

LogCapture::LogCapture() { Log::AddSink(this); }
LogCapture::~LogCapture() { Log::RemoveSink(this); }
void LogCapture::Write(LogLevel, std::string_view message) { lines_.emplace_back(message); }

bool LogCapture::Contains(std::string_view text) const { return Count(text) > 0; }
size_t LogCapture::Count(std::string_view text) const {
  // Counts lines that contain the text, so two matches in one line count once.
  return std::count_if(lines_.begin(), lines_.end(),
                       [&](const std::string& l) { return l.find(text) != std::string::npos; });
}

}  // namespace sf
