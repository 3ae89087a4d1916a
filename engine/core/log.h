#pragma once
#include <fmt/format.h>

#include <string>
#include <string_view>
#include <vector>

namespace sf {

enum class LogLevel { Debug, Info, Warning, Error };

class LogSink {
 public:
  virtual ~LogSink() = default;
  virtual void Write(LogLevel level, std::string_view message) = 0;
};

// Plain-text log lines to stderr, an optional file, and any attached sinks.
class Log {
 public:
  static void Write(LogLevel level, std::string_view message);
  template <class... A>
  static void Debug(fmt::format_string<A...> f, A&&... a) {
    Write(LogLevel::Debug, fmt::format(f, std::forward<A>(a)...));
  }
  template <class... A>
  static void Info(fmt::format_string<A...> f, A&&... a) {
    Write(LogLevel::Info, fmt::format(f, std::forward<A>(a)...));
  }
  template <class... A>
  static void Warning(fmt::format_string<A...> f, A&&... a) {
    Write(LogLevel::Warning, fmt::format(f, std::forward<A>(a)...));
  }
  template <class... A>
  static void Error(fmt::format_string<A...> f, A&&... a) {
    Write(LogLevel::Error, fmt::format(f, std::forward<A>(a)...));
  }

  static void AddSink(LogSink* sink);
  static void RemoveSink(LogSink* sink);
  // Lines at or above this level reach stderr (default Info).
  static void SetStderrLevel(LogLevel level);
  // Appends every line to this file from now on; an empty path closes it.
  static bool SetFile(const std::string& path);
};

// Keeps every line written while it is attached; tests read it.
class LogCapture : public LogSink {
 public:
  LogCapture();
  ~LogCapture() override;
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  void Write(LogLevel level, std::string_view message) override;
  const std::vector<std::string>& lines() const { return lines_; }
  bool Contains(std::string_view text) const;
  size_t Count(std::string_view text) const;
  void Clear() { lines_.clear(); }

 private:
  std::vector<std::string> lines_;
};

}  // namespace sf
