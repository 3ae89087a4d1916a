/*
 * Sends Escape through the real input of a booted game and checks which windows show: Escape
 * toggles Settings over the game window, but leaves a window that needs an answer alone.
 */
#include "game/ui/back_key_handler.h"

#include "engine/input/input.h"
#include "engine/ui/canvas_group.h"
#include "game/ui/window_manager.h"
#include "tests/game/game_harness.h"

namespace sf::testing {
namespace {

TEST(BackKeyHandler, EscapeOpensTheSettingsClosesThemAndSparesWindowsThatWantAnAnswer) {
  GameHarness h;
  h.BootToGame();
  auto* windows = h.world().FindObjectOfType<WindowManager>();
  ASSERT_NE(windows, nullptr);
  // Press and release each get a frame of their own, so a following call counts as a new press and
  // not a held key.
  auto escape = [&] {
    h.world().Get<Input>().PressKey(Key::Escape);
    h.Frames(1);
    h.world().Get<Input>().ReleaseKey(Key::Escape);
    h.Frames(1);
  };
  escape();
  EXPECT_TRUE(windows->IsVisible(WindowType::Settings));
  escape();
  EXPECT_FALSE(windows->IsVisible(WindowType::Settings));
  EXPECT_TRUE(windows->IsVisible(WindowType::Game));

  for (WindowType answer : {WindowType::BonusLife, WindowType::RateUs}) {
    windows->OpenWindow(answer, true);
    escape();
    EXPECT_TRUE(windows->IsVisible(answer)) << WindowTypeName(answer);
    EXPECT_FALSE(windows->IsVisible(WindowType::Settings)) << WindowTypeName(answer);
  }
}

}  // namespace
}  // namespace sf::testing
