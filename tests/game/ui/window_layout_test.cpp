/*
 * The game is booted at several screen sizes, and the pixel rectangle of each graphic in a window
 * is compared with the room between the banner and the edges of the safe area. SetUp gives the
 * size before the boot and the safe area after it. A test then opens a window and calls
 * ExpectInside, which runs the layout and measures.
 */
#include <gtest/gtest.h>

#include "engine/ui/banner_layout.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/screen.h"
#include "engine/ui/ui_layout.h"
#include "engine/ui/ui_system.h"
#include "game/ui/window_card.h"
#include "game/ui/window_manager.h"
#include "tests/game/game_harness.h"

namespace sf {
namespace {

struct ScreenCase {
  const char* name;
  Vec2 size;
  // Lower and upper corners in pixels, with y growing upwards: {{0, 20}, {540, 930}} on a 540 x
  // 960 screen gives up 20 at the bottom and 30 at the top.
  Rect safeArea;  // a notch and rounded corners eat into the screen
};

// Every window lies inside the safe area above the banner, at the sizes the game is looked
// at, upright and sideways, while it scales in and once it stands.
struct WindowLayoutTest : ::testing::TestWithParam<ScreenCase> {
  testing::GameHarness h;

  void SetUp() override {
    h.options().width = static_cast<int>(GetParam().size.x);
    h.options().height = static_cast<int>(GetParam().size.y);
    h.BootToGame();
    ASSERT_EQ(h.world().Get<Screen>().SetSafeArea(GetParam().safeArea), "");
    h.Frames(1);
  }
  // The room windows may use, in pixels.
  Rect Room() const {
    Rect room = GetParam().safeArea;
    // Only the floor moves, up to the top of the banner strip; the other three edges stay those of
    // the safe area.
    room.min.y = BannerStrip(GetParam().size, GetParam().safeArea).max.y;
    return room;
  }
  void ExpectInside(const char* window, const std::string& when) {
    UiLayout& layout = h.world().Get<UiSystem>().layout();
    // Run here so that the rectangles match the present scale and not an earlier layout.
    layout.Run();
    const Rect room = Room();
    int checked = 0;
    for (const UiElement& e : layout.elements()) {
      const GameObject* go = &e.rect->gameObject();
      bool inWindow = false;
      // Climbs to the root, so the card counts and so does anything nested in it, at any depth.
      for (const Transform* t = &go->transform(); t; t = t->parent())
        inWindow = inWindow || t->gameObject().name() == std::string(window) + " Card";
      // An element without a graphic draws nothing and may reach outside the room.
      if (!inWindow || !e.graphic) continue;
      const Rect r = e.rect->screenRect();
      ++checked;
      EXPECT_TRUE(r.min.x >= room.min.x - 0.5f && r.min.y >= room.min.y - 0.5f &&
                  r.max.x <= room.max.x + 0.5f && r.max.y <= room.max.y + 0.5f)
          << go->name() << " " << when << ": (" << r.min.x << ", " << r.min.y << ")-(" << r.max.x
          << ", " << r.max.y << ") outside (" << room.min.x << ", " << room.min.y << ")-("
          << room.max.x << ", " << room.max.y << ")";
    }
    // Without this a window name that matches no card would check nothing and pass.
    EXPECT_GE(checked, 3) << window << " is not laid out: a card, its title and a button at least";
  }
};

TEST_P(WindowLayoutTest, TheSettingsWindowStaysInsideTheSafeAreaAboveTheBanner) {
  ASSERT_TRUE(h.Tap("SettingsButton").ok());
  // Measures before stepping, so the first pass sees the window as the tap left it.
  for (int frame = 0; frame < 20; ++frame) {
    ExpectInside("SettingsWindow", "while it scales in");
    h.Frames(1);
  }
  ExpectInside("SettingsWindow", "at rest");
  ASSERT_TRUE(h.Tap("SettingsExitButton").ok()) << "Close can be tapped";
}

TEST_P(WindowLayoutTest, EveryWindowStaysInsideTheSafeAreaAboveTheBanner) {
  WindowManager& windows = *h.world().FindObjectOfType<WindowManager>();
  for (int i = 0; i < kWindowTypeCount; ++i) {
    const auto type = static_cast<WindowType>(i);
    if (type == WindowType::Game) continue;
    windows.OpenWindow(type, true);
    // Waits out the scaling in, as a smaller card could fit where the full one does not.
    h.Seconds(WindowCard::POP_SECONDS);
    ExpectInside((std::string(WindowTypeName(type)) + "Window").c_str(), "at rest");
  }
}

// The name becomes part of the test's name, so GoogleTest needs it unique and made of letters,
// digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Screens, WindowLayoutTest,
    ::testing::Values(ScreenCase{"Portrait540", {540, 960}, {{0, 20}, {540, 930}}},
                      ScreenCase{"Portrait1080", {1080, 2340}, {{0, 60}, {1080, 2240}}},
                      ScreenCase{"Landscape1280", {1280, 720}, {{0, 0}, {1280, 720}}},
                      ScreenCase{"Landscape1920", {1920, 1080}, {{90, 30}, {1830, 1080}}}),
    [](const auto& param) { return std::string(param.param.name); });

}  // namespace
}  // namespace sf
