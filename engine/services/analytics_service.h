#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "engine/scene/world.h"

namespace sf {

using AnalyticsValue = std::variant<int64_t, double, std::string, bool>;
struct AnalyticsParam {
  std::string key;
  AnalyticsValue value;
};
using AnalyticsParams = std::vector<AnalyticsParam>;

struct AnalyticsEvent {
  std::string name;
  AnalyticsParams params;  // in the order given; a repeated key keeps its first place
  double gameTime;         // seconds
  std::string wallTime;    // UTC, ISO 8601
};

// Analytics events, the latest kept in memory and all appended, one JSON object a line, to
// "analytics.jsonl" in the data folder. Events wait in a buffer that is written every few
// seconds, on Flush, on a send that asks for it, and at quit.
class AnalyticsService : public Subsystem {
 public:
  static constexpr const char* kFileName = "analytics.jsonl";
  static constexpr double kWriteEverySeconds = 10;  // wall clock
  // A level run sends a score or so: the record is full within the first few levels.
  static constexpr size_t kEventsKept = 64;

  explicit AnalyticsService(World& world);
  ~AnalyticsService() override;

  // An empty name is refused with a log line.
  void Send(std::string_view name, AnalyticsParams params, bool flushNow = false);
  void Flush();

  // Oldest first; at least the latest kEventsKept.
  const std::vector<AnalyticsEvent>& events() const { return events_; }
  size_t buffered() const { return buffer_.size(); }
  // {"event":..,"parameters":{..},"game_time":..,"wall_time":".."}
  static std::string ToLine(const AnalyticsEvent& event);

 private:
  void EndOfFrame();

  World& world_;
  std::vector<AnalyticsEvent> events_;
  std::vector<std::string> buffer_;
  double lastWrite_ = 0;
  bool checkedTail_ = false;
  bool warnedNoFolder_ = false;
  bool writeFailing_ = false;  // logged once until a write works again
};

}  // namespace sf
