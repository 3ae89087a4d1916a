#pragma once
#include <string>
#include <vector>

#include "engine/scene/world.h"
#include "engine/storage/json_record.h"

namespace sf {

// Where analytics events go: one JSON object a line in "analytics.jsonl" in the data folder,
// and kept in memory for the run's state.
class AnalyticsEvents : public Subsystem {
 public:
  static constexpr const char* FILE_NAME = "analytics.jsonl";
  struct Sent {
    std::string name;
    Json parameters;
    bool flushed;
  };

  explicit AnalyticsEvents(World& world) : world_(world) {}

  // Parameters keep their insertion order. flushNow asks for the buffer to go at once.
  void Send(const std::string& name, const Json& parameters, bool flushNow);
  const std::vector<Sent>& sent() const { return sent_; }
  size_t Count(const std::string& name) const;

 private:
  World& world_;
  std::vector<Sent> sent_;
};

}  // namespace sf
