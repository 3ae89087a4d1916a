/*
 * Records each event in memory and, when there is a data folder, appends it to the file as one
 * line of JSON.
 */
#include "game/ads/analytics_events.h"

#include <fstream>

#include "engine/core/log.h"
#include "engine/storage/storage.h"

namespace sf {

void AnalyticsEvents::Send(const std::string& name, const Json& parameters, bool flushNow) {
  // Kept before the storage check, so Count and sent() also work without a data folder.
  sent_.push_back({name, parameters, flushNow});
  Storage* storage = world_.TryGet<Storage>();
  if (!storage || storage->folder().empty()) return;
  Json line = Json::object();
  line["event"] = name;
  line["parameters"] = parameters;
  line["time"] = world_.clock().time();
  line["wall"] = world_.clock().wallTime();
  std::ofstream out(storage->PathOf(FILE_NAME), std::ios::app);
  out << line.dump() << '\n';
  // Flushed before the check below, so that a failed write shows in the stream's state.
  if (flushNow) out.flush();
  if (!out) Log::Warning("Could not write {}", storage->PathOf(FILE_NAME).string());
}

size_t AnalyticsEvents::Count(const std::string& name) const {
  size_t n = 0;
  for (const auto& s : sent_) n += s.name == name;
  return n;
}

}  // namespace sf
