/*
 * Sends events through the analytics service and reads its file back as text, one JSON object a
 * line. The fixture opens storage on a temporary folder before it fetches the service, so events
 * have a file to go to. The tests cover the line format, the moments at which buffered events
 * reach the file, the limit on events held in memory, and recovery from a torn last line. One test
 * leaves storage unopened and finds the event in memory alone.
 */
#include "engine/services/analytics_service.h"

#include <gtest/gtest.h>

#include <cctype>
#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/storage/storage.h"
#include "tests/support/headless_harness.h"

namespace sf {
namespace {

using Ordered = nlohmann::ordered_json;

struct AnalyticsFixture : ::testing::Test {
  testing::TempFolder dir;
  // A quarter of a second is exact in binary, so ten frames add up to exactly 2.5.
  testing::HeadlessHarness h{WorldOptions{.frameDt = 0.25}};
  AnalyticsService* analytics = nullptr;

  AnalyticsFixture() {
    h.world().Get<Storage>().Open(dir.path());
    analytics = &h.world().Get<AnalyticsService>();
  }
  // Reads the file afresh on each call. A file that does not exist yet gives an empty list, the
  // same as an empty file.
  std::vector<std::string> Lines() const {
    std::ifstream in(dir.path() / AnalyticsService::kFileName);
    std::vector<std::string> out;
    for (std::string line; std::getline(in, line);) out.push_back(line);
    return out;
  }
};

// 2024-05-01T12:30:45.123Z
bool IsUtcTimestamp(const std::string& t) {
  // Here d stands for one digit and any other character for itself. Only the shape is checked, so
  // a month of 99 would pass.
  const std::string pattern = "dddd-dd-ddTdd:dd:dd.dddZ";
  if (t.size() != pattern.size()) return false;
  for (size_t i = 0; i < t.size(); ++i)
    if (pattern[i] == 'd' ? !std::isdigit(static_cast<unsigned char>(t[i])) : t[i] != pattern[i])
      return false;
  return true;
}

// The ordered JSON type keeps keys as they stand in the text; the default one sorts them and would
// hide a wrong order.
std::vector<std::string> Keys(const Ordered& o) {
  std::vector<std::string> keys;
  for (const auto& [k, v] : o.items()) keys.push_back(k);
  return keys;
}

TEST_F(AnalyticsFixture, OneJsonObjectALineWithParametersInOrder) {
  h.StepFrames(10);  // game time 2.5
  // The final true writes the event at once, so the line can be read without a Flush.
  analytics->Send("ad_impression",
                  {{"ad_platform", std::string("AppLovin")},
                   {"networkName", std::string("Net \"A\"")},
                   {"value", 0.125},
                   {"level", int64_t{3}},
                   {"ok", true},
                   {"currency", std::string("USD")}},
                  true);
  const auto lines = Lines();
  ASSERT_EQ(lines.size(), 1u);
  const Ordered line = Ordered::parse(lines[0]);
  EXPECT_EQ(Keys(line),
            (std::vector<std::string>{"event", "parameters", "game_time", "wall_time"}));
  EXPECT_EQ(line["event"], "ad_impression");
  EXPECT_EQ(
      Keys(line["parameters"]),
      (std::vector<std::string>{"ad_platform", "networkName", "value", "level", "ok", "currency"}));
  EXPECT_EQ(line["parameters"]["networkName"], "Net \"A\"");
  EXPECT_EQ(line["parameters"]["value"], 0.125);
  // The level must come back as 3 and not 3.0, so the parameter's type survives the trip.
  EXPECT_TRUE(line["parameters"]["level"].is_number_integer());
  EXPECT_TRUE(line["parameters"]["ok"].is_boolean());
  EXPECT_DOUBLE_EQ(line["game_time"].get<double>(), 2.5);
  EXPECT_TRUE(IsUtcTimestamp(line["wall_time"].get<std::string>())) << line["wall_time"];
}

TEST_F(AnalyticsFixture, BufferedUntilFlushIntervalOrQuitAndKeptInOrder) {
  analytics->Send("level_start", {{"level_number", int64_t{1}}});
  analytics->Send("level_finish", {{"result", std::string("win")}});
  h.StepFrames(1);
  EXPECT_TRUE(Lines().empty());
  EXPECT_EQ(analytics->buffered(), 2u);
  analytics->Flush();
  ASSERT_EQ(Lines().size(), 2u);
  EXPECT_NE(Lines()[0].find("level_start"), std::string::npos);

  analytics->Send("rate_us", {{"rate_result", int64_t{5}}});
  // No Flush this time: the passing of the write interval alone brings the third line.
  h.StepSeconds(AnalyticsService::kWriteEverySeconds);
  EXPECT_EQ(Lines().size(), 3u);

  analytics->Send("level_start", {});
  // Quit writes what is buffered without another frame being stepped.
  h.world().Quit();
  EXPECT_EQ(Lines().size(), 4u);
  // Writing does not remove events from memory; all four are still listed after three separate
  // writes.
  ASSERT_EQ(analytics->events().size(), 4u);
  EXPECT_EQ(analytics->events()[2].name, "rate_us");
}

TEST_F(AnalyticsFixture, MemoryKeepsTheLatestEventsAndTheFileKeepsThemAll) {
  // Three times the limit is more than the upper bound of twice the limit checked below, so old
  // events must have been dropped from memory.
  const int64_t total = 3 * AnalyticsService::kEventsKept;
  for (int64_t i = 0; i < total; ++i) analytics->Send("tick", {{"n", i}});
  analytics->Flush();
  EXPECT_EQ(Lines().size(), static_cast<size_t>(total));
  const auto& events = analytics->events();
  EXPECT_GE(events.size(), AnalyticsService::kEventsKept);
  EXPECT_LE(events.size(), 2 * AnalyticsService::kEventsKept);
  EXPECT_EQ(std::get<int64_t>(events.back().params.at(0).value), total - 1);
}

TEST_F(AnalyticsFixture, RepeatedKeysKeepTheirFirstPlaceAndNamelessEventsAreRefused) {
  // The second a replaces the value 1 with 3 but stays in front of b.
  analytics->Send("e", {{"a", int64_t{1}}, {"b", int64_t{2}}, {"a", int64_t{3}}}, true);
  const Ordered line = Ordered::parse(Lines().at(0));
  EXPECT_EQ(line["parameters"].dump(), R"({"a":3,"b":2})");
  analytics->Send("", {}, true);
  EXPECT_EQ(analytics->events().size(), 1u);
  h.ExpectError("Analytics event without a name refused");
}

TEST_F(AnalyticsFixture, ALineCutShortByACrashIsDroppedAndEveryLineLeftParses) {
  // The temporary stream closes at the end of the statement, so the text is on disk before Send.
  // The second line has no newline; if it stayed, the new event would be glued to it and neither
  // would parse.
  std::ofstream(dir.path() / AnalyticsService::kFileName)
      << "{\"event\":\"a\"}\n{\"event\":\"level_start\",\"parame";
  analytics->Send("level_start", {}, true);
  const auto lines = Lines();
  ASSERT_EQ(lines.size(), 2u);
  for (const auto& line : lines)
    EXPECT_FALSE(Ordered::parse(line, nullptr, false).is_discarded()) << line;
  EXPECT_EQ(Ordered::parse(lines[1])["event"], "level_start");
}

TEST_F(AnalyticsFixture, ATornLineLongerThanAReadChunkIsDroppedWhole) {
  // The 9000 characters push the last newline far from the end of the file, so looking at one
  // chunk is not enough to find where the torn line begins.
  std::ofstream(dir.path() / AnalyticsService::kFileName)
      << "{\"event\":\"a\"}\n{\"event\":\"torn\",\"x\":\"" << std::string(9000, 'x');
  analytics->Send("level_start", {}, true);
  const auto lines = Lines();
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(Ordered::parse(lines[0])["event"], "a");
  EXPECT_EQ(Ordered::parse(lines[1])["event"], "level_start");
}

TEST(AnalyticsWithoutFolder, KeepsEventsInMemory) {
  testing::HeadlessHarness h;
  auto& analytics = h.world().Get<AnalyticsService>();
  analytics.Send("level_start", {}, true);
  EXPECT_EQ(analytics.events().size(), 1u);
  EXPECT_TRUE(h.log().Contains("kept in memory only"));
}

}  // namespace
}  // namespace sf
