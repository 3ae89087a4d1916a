/*
 * Tests the desktop advert overlay in a headless world, once through rendered pixels and once
 * through mouse events. The fixture waits for the advert service, and ShowRewarded puts an advert
 * up and collects its result. Both tests take the close button's place from the same layout
 * function.
 */
#include <gtest/gtest.h>

#include "client/ad_overlay_layout.h"
#include "client/input_feeder.h"
#include "client/renderer.h"
#include "engine/services/desktop_ad_service.h"
#include "engine/ui/screen.h"
#include "tests/client/gl_test_context.h"
#include "tests/support/headless_harness.h"

namespace sf {
namespace {

// A 270 x 480 screen whose window points are its pixels.
struct AdOverlayTest : ::testing::Test {
  testing::HeadlessHarness h;
  // Refers into the harness's world, so the harness has to be declared before it.
  DesktopAdService& ads = h.world().Get<DesktopAdService>();
  std::vector<bool> results;
  AdOverlayTest() {
    h.world().Get<Screen>().SetSize(270, 480);
    h.StepSeconds(1);  // the service becomes ready
  }
  void ShowRewarded() {
    // A failed ASSERT leaves only this helper; the calling test carries on.
    ASSERT_TRUE(ads.ShowRewardedWithSubstitution(
        nullptr, [&](bool r) { results.push_back(r); }, "bonus_life"));
    h.StepFrames(1);
    ASSERT_TRUE(ads.overlay());
  }
  AdOverlayLayout layout() const { return LayoutAdOverlay({270, 480}, {{0, 0}, {270, 480}}); }
};

TEST_F(AdOverlayTest, TheAdvertCoversTheGameAndTheBannerSitsAtTheBottom) {
  testing::UseGlContext();
  ads.ToggleBanner(true);
  Renderer r;
  // A first picture without the advert proves that the later darkness comes from the overlay.
  r.Render(h.world(), RenderView{}, 270, 480);
  const testing::Picture plain(r);
  // Pictures count rows from the top, so row 478 of 480 lies just above the bottom edge.
  const testing::Rgb banner = plain.At(135, 478);
  EXPECT_NEAR(banner.r, 43, 4);
  EXPECT_NEAR(banner.b, 54, 4);
  EXPECT_GT(plain.At(135, 200).sum(), 400);  // the sky: no advert yet

  ShowRewarded();
  r.Render(h.world(), RenderView{}, 270, 480);
  const testing::Picture shown(r);
  EXPECT_LT(shown.At(135, 300).sum(), 80);
  const Rect x = layout().close;
  // The layout measures y from the bottom, hence the subtraction from 480.
  EXPECT_GT(shown.At(static_cast<int>(x.min.x + 8), 480 - static_cast<int>(x.center().y)).sum(),
            600);
  // Counts bright pixels in rows 180 to 209 instead of comparing exact glyph shapes.
  int bright = 0;  // the title's letters, a little above the middle
  for (int y = 180; y < 210; ++y)
    for (int px = 0; px < 270; ++px) bright += shown.At(px, y).sum() > 600;
  EXPECT_GT(bright, 40);
}

TEST_F(AdOverlayTest, ItsCloseButtonShutsItAndOtherPressesNeverReachTheGame) {
  InputFeeder feeder(h.world());
  feeder.SetWindowSize({270, 480}, {270, 480});
  ShowRewarded();
  SDL_Event e{};
  e.type = SDL_MOUSEBUTTONDOWN;
  e.button.button = SDL_BUTTON_LEFT;
  // The middle of the screen, away from the close button.
  e.button.x = 135;
  e.button.y = 240;
  feeder.Handle(e);
  h.StepFrames(1);
  EXPECT_TRUE(ads.overlay());
  // The overlay took the press, so the game's input holds no pointer.
  EXPECT_TRUE(h.world().Get<Input>().pointers().empty());

  const Vec2 c = layout().close.center();
  e.button.x = static_cast<int>(c.x);
  // Mouse y grows downwards, so the layout's y is flipped. The rest of the event is reused from
  // the first press.
  e.button.y = static_cast<int>(480 - c.y);
  feeder.Handle(e);
  // The overlay closes while the press is handled, with no frame stepped in between.
  EXPECT_FALSE(ads.overlay());
  EXPECT_EQ(results, std::vector<bool>{false});  // shut before the countdown ended: no reward
}

}  // namespace
}  // namespace sf
