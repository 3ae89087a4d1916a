#include "engine/services/analytics_service.h"

#include <algorithm>
#include <chrono>
#include <ctime>
#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/core/log.h"
#include "engine/core/recent.h"
#include "engine/storage/file_io.h"
#include "engine/storage/storage.h"

namespace sf {
namespace {

std::string UtcNow() {
  const auto now = std::chrono::system_clock::now();
  const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
  const auto ms =
      std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() % 1000;
  std::tm utc{};
  gmtime_r(&seconds, &utc);
  char text[32];
  std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%S", &utc);
  return fmt::format("{}.{:03}Z", text, ms);
}

// Cuts a last line that a crash left without its newline: it is not a whole event, and the
// next line must not be glued to it. Reads back from the end only as far as the last
// newline, since the log grows without bound.
void DropTornLastLine(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary | std::ios::ate);
  if (!in) return;
  const std::streamoff size = in.tellg();
  std::streamoff keep = size;  // the length up to and including the last newline
  char chunk[4096];
  while (keep > 0) {
    const std::streamoff n = std::min<std::streamoff>(keep, sizeof chunk);
    in.seekg(keep - n);
    if (!in.read(chunk, n)) return;
    const std::string_view tail(chunk, static_cast<size_t>(n));
    const size_t newline = tail.rfind('\n');
    if (newline != std::string_view::npos) {
      keep = keep - n + static_cast<std::streamoff>(newline) + 1;
      break;
    }
    keep -= n;  // 0 when the only line is torn
  }
  if (keep == size) return;
  in.close();
  std::error_code ec;
  std::filesystem::resize_file(path, keep, ec);
  Log::Warning("Analytics: dropped the torn last line of {}", path.string());
}

}  // namespace

AnalyticsService::AnalyticsService(World& world) : world_(world) {
  world.AddPhaseHook(FramePhase::EndOfFrame, [this] { EndOfFrame(); });
  world.AddPhaseHook(FramePhase::Quit, [this] { Flush(); });
}

AnalyticsService::~AnalyticsService() { Flush(); }

void AnalyticsService::Send(std::string_view name, AnalyticsParams params, bool flushNow) {
  if (name.empty()) {
    Log::Error("Analytics event without a name refused");
    return;
  }
  AnalyticsParams unique;
  for (auto& p : params) {
    auto same = std::find_if(unique.begin(), unique.end(),
                             [&](const AnalyticsParam& u) { return u.key == p.key; });
    if (same == unique.end())
      unique.push_back(std::move(p));
    else
      same->value = std::move(p.value);
  }
  ForgetOldest(events_, kEventsKept);
  events_.push_back({std::string(name), std::move(unique), world_.clock().time(), UtcNow()});
  buffer_.push_back(ToLine(events_.back()));
  if (flushNow) Flush();
}

std::string AnalyticsService::ToLine(const AnalyticsEvent& e) {
  nlohmann::ordered_json params = nlohmann::ordered_json::object();
  for (const auto& p : e.params) std::visit([&](const auto& v) { params[p.key] = v; }, p.value);
  nlohmann::ordered_json line;
  line["event"] = e.name;
  line["parameters"] = std::move(params);
  line["game_time"] = e.gameTime;
  line["wall_time"] = e.wallTime;
  // Text from outside may hold broken UTF-8: replace it rather than throw.
  return line.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

void AnalyticsService::Flush() {
  lastWrite_ = world_.clock().wallTime();
  if (buffer_.empty()) return;
  const Storage* storage = world_.TryGet<Storage>();
  if (!storage || !storage->usable()) {
    // An unusable folder has had its notice from the storage already.
    if (!warnedNoFolder_ && (!storage || storage->cannotSaveReason().empty()))
      Log::Warning("Analytics: no data folder is open; events are kept in memory only");
    warnedNoFolder_ = true;
    buffer_.clear();
    return;
  }
  const auto path = storage->PathOf(kFileName);
  if (!checkedTail_) DropTornLastLine(path);
  std::ofstream out(path, std::ios::app | std::ios::binary);
  for (const auto& line : buffer_) out << line << '\n';
  out.flush();
  if (!out) {
    if (!writeFailing_)
      Log::Error("Analytics: cannot write {}; the events wait for the next try", path.string());
    writeFailing_ = true;
    return;
  }
  checkedTail_ = true;
  writeFailing_ = false;
  buffer_.clear();
}

void AnalyticsService::EndOfFrame() {
  if (!buffer_.empty() && world_.clock().wallTime() - lastWrite_ >= kWriteEverySeconds) Flush();
}

}  // namespace sf
