#pragma once
#include <string>

#include "engine/scene/world.h"
#include "engine/services/analytics_service.h"
#include "engine/storage/json_record.h"

namespace sf::testing {

inline size_t SentCount(World& world, const std::string& name) {
  size_t n = 0;
  for (const auto& e : world.Get<AnalyticsService>().events()) n += e.name == name;
  return n;
}

// The parameters of the last event sent, as one JSON object in their order.
inline std::string LastParameters(World& world) {
  const auto& events = world.Get<AnalyticsService>().events();
  if (events.empty()) return {};
  const std::string line = AnalyticsService::ToLine(events.back());
  const auto j = nlohmann::ordered_json::parse(line);
  return j["parameters"].dump();
}

}  // namespace sf::testing
