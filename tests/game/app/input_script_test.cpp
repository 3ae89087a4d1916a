/*
 * Covers the input script, a text with one JSON step per line, from parsing to its effect on a
 * running game. Parsing either yields the steps in time order or fails with a message that carries
 * the line number. The second test then dispatches a script frame by frame and watches the stick,
 * the pause state, the log and the dump callback.
 */
#include "game/app/input_script.h"

#include <gtest/gtest.h>

#include "engine/input/input.h"
#include "engine/ui/fixed_joystick.h"
#include "game/core/pause_manager.h"
#include "tests/game/game_harness.h"

namespace sf::testing {
namespace {

TEST(InputScript, BadLinesAreRejectedWithTheirNumber) {
  const std::pair<const char*, const char*> cases[] = {
      {"{\"at\": 1, \"quit\": true}\nnot json", "line 2: not a JSON object"},
      {"{\"tap\": \"A\"}", "line 1: \"at\" must be"},
      {"{\"at\": -1, \"quit\": true}", "line 1: \"at\" must be"},
      {"\n{\"at\": 1, \"stick\": [0, 2]}", "line 2: \"stick\" values"},
      {"{\"at\": 1, \"key\": \"nokey\"}", "line 1: \"key\" must name"},
      {"{\"at\": 1, \"tap\": \"A\", \"dump\": \"b\"}", "line 1: needs \"at\" and exactly one"},
      {"{\"at\": 1, \"quit\": false}", "line 1: \"quit\" must be true"},
  };
  for (const auto& [text, expected] : cases) {
    SCOPED_TRACE(text);
    std::string error;
    EXPECT_FALSE(InputScript::Parse(text, &error));
    // Only a part of the message is matched, so its tail may be reworded while the line number and
    // the cause must stay.
    EXPECT_NE(error.find(expected), std::string::npos) << error;
  }
  std::string error;
  const auto ok = InputScript::Parse(
      "{\"at\": 5, \"quit\": true}\n\n{\"at\": 2, \"key\": \"space\"}\n", &error);
  ASSERT_TRUE(ok) << error;
  ASSERT_EQ(ok->steps().size(), 2u);
  EXPECT_EQ(ok->steps()[0].line, 3) << "steps run in time order";
}

TEST(InputScript, StepsDriveTheStickTapsDumpsAndQuit) {
  GameHarness h;
  h.options().level = 1;
  h.BootToGame();
  std::string error;
  // Step times are compared with the world clock, which has already advanced during the boot, so
  // the script is written relative to now.
  const double t = h.world().clock().time();
  auto script = InputScript::Parse(
      fmt::format("{{\"at\": {0}, \"stick\": [1, 0]}}\n{{\"at\": {1}, \"stick\": [0, 0]}}\n"
                  "{{\"at\": {1}, \"tap\": \"SettingsButton\"}}\n"
                  "{{\"at\": {1}, \"tap\": \"Missing\"}}\n{{\"at\": {1}, \"dump\": \"here\"}}\n"
                  "{{\"at\": {2}, \"quit\": true}}\n",
                  t, t + 0.5, t + 1),
      &error);
  ASSERT_TRUE(script) << error;
  auto* stick = h.world().FindObjectOfType<FixedJoystick>();
  ASSERT_NE(stick, nullptr);
  std::vector<std::string> dumps;
  float pushed = 0;
  // The time limit ends the loop if the quit step at t + 1 does not fire.
  while (!script->quitRequested() && h.world().clock().time() < t + 2) {
    script->Dispatch(h.world(), [&](const std::string& name) { dumps.push_back(name); });
    h.Frames(1);
    // The stick is released halfway through, so its peak has to be recorded while the run goes on.
    pushed = std::max(pushed, stick->Horizontal());
  }
  EXPECT_GT(pushed, 0.9f);
  EXPECT_EQ(stick->Horizontal(), 0) << "[0, 0] releases the stick";
  EXPECT_TRUE(PauseManager::Instance()->IsPaused()) << "the settings button was tapped";
  // A tap on an absent button is logged and passed over; the dump and the quit after it still
  // happen.
  EXPECT_TRUE(h.log().Contains("tap \"Missing\" did not happen"));
  EXPECT_EQ(dumps, std::vector<std::string>{"here"});
  EXPECT_TRUE(script->quitRequested());
}

}  // namespace
}  // namespace sf::testing
