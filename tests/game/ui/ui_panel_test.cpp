/*
 * Small object trees are built by hand here, without loading the game scene, to check panels,
 * fades, the safe-area fitter and the canvas-group page switch. Each test wires the component's
 * reference fields itself or sets the screen first, then calls the code and reads active flags,
 * alpha or anchors back. Delays and tweens move on as the harness steps frames, so a test picks
 * the moment at which it looks.
 */
#include "game/ui/ui_panel.h"

#include <gtest/gtest.h>

#include "engine/tween/tweens.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/screen.h"
#include "game/core/extentions.h"
#include "game/ui/custom_animation.h"
#include "game/ui/safe_area.h"
#include "game/ui/ui_fade.h"
#include "tests/support/headless_harness.h"

namespace sf::testing {
namespace {

// Completes when told to.
struct ManualAnimation : CustomAnimation {
  // Holds the callback from PlayAnimation until the test runs it; empty means that no animation is
  // waiting to end.
  std::function<void()> pending;
  int played = 0;
  void PlayAnimation(std::function<void()> onComplete) override {
    ++played;
    pending = std::move(onComplete);
  }
  // Drops the callback without running it, so a stopped animation never reports its end.
  void StopAnimation() override { pending = nullptr; }
};

class UIPanelTest : public ::testing::Test {
 protected:
  // Must stay the first member: the references below are initialised from its world in declaration
  // order.
  HeadlessHarness h;
  GameObject& parent = h.world().CreateObject("Window");
  GameObject& content = h.world().CreateObject("Content", &parent.transform());
  UIPanel& panel = parent.AddComponent<UIPanel>();
  void SetUp() override { panel._content = &content; }
};

// IsShowing looks through the parents, while activeSelf is the object's own flag. With holder off
// the panel counts as hidden, so TryHide has nothing to do and TryShow goes ahead, yet inner stays
// out of sight.
TEST_F(UIPanelTest, ContentUnderAnInactiveParentIsNotShowing) {
  GameObject& holder = h.world().CreateObject("Holder");
  GameObject& inner = h.world().CreateObject("Inner", &holder.transform());
  auto& p = h.world().CreateObject("Panel").AddComponent<UIPanel>();
  p._content = &inner;
  holder.SetActive(false);
  EXPECT_FALSE(p.IsShowing());
  EXPECT_FALSE(p.TryHide(false));
  EXPECT_TRUE(p.TryShow(false));
  EXPECT_TRUE(inner.activeSelf());
  EXPECT_FALSE(p.IsShowing());
}

TEST_F(UIPanelTest, HidingWithAnAnimationWaitsForItsEnd) {
  auto& hide = h.world().CreateObject("HideAnimation").AddComponent<ManualAnimation>();
  panel.Hide(true);
  EXPECT_FALSE(content.activeSelf()) << "no hide animation: at once";
  panel.Show(false);
  // Wired only now, because the first Hide had to run without an animation.
  panel._hideAnimation = &hide;
  panel.Hide();
  EXPECT_TRUE(content.activeSelf());
  // Calling an empty std::function throws, so the test stops here if no callback was handed over.
  ASSERT_TRUE(hide.pending);
  hide.pending();
  EXPECT_FALSE(content.activeSelf());
}

TEST_F(UIPanelTest, DelayedShowCountsWallTimeEvenWithTheGameStopped) {
  content.SetActive(false);
  // A delay counted in scaled time would never run out at scale 0.
  h.world().clock().SetTimeScale(0);
  panel.Show(0.5f, true);
  // The checks bracket the 0.5 s delay: at 60 frames a second, 25 frames are about 0.42 s and 31
  // about 0.52 s.
  h.StepFrames(25);
  EXPECT_FALSE(content.activeSelf());
  h.StepFrames(6);
  EXPECT_TRUE(content.activeSelf());
}

TEST(UIFade, FadesTheGroupAndSwitchesLooks) {
  HeadlessHarness h;
  GameObject& go = h.world().CreateObject("Fade");
  auto& fade = go.AddComponent<UIFade>();
  auto& group = go.AddComponent<CanvasGroup>();
  GameObject& plain = h.world().CreateObject("Plain", &go.transform());
  GameObject& vignette = h.world().CreateObject("Vignette", &go.transform());
  vignette.SetActive(false);
  fade._fadingGroup = &group;
  fade._fades = {&plain, &vignette};
  fade.FadeIn(UIFadeType::Vignette, 0.5f, 0.3f);
  // Read before a frame is stepped: FadeIn sets the starting alpha and swaps the looks at once.
  EXPECT_EQ(group.alpha, 0);
  EXPECT_TRUE(vignette.activeSelf());
  EXPECT_FALSE(plain.activeSelf());
  h.StepSeconds(0.6);
  EXPECT_FLOAT_EQ(group.alpha, 1);
  fade.FadeOut(UIFadeType::Vignette, 0.5f, 0.25f);
  EXPECT_EQ(group.alpha, 1);
  h.StepSeconds(0.6);
  // The fade-out stops at 1 - 0.25 = 0.75, not at 0.
  EXPECT_FLOAT_EQ(group.alpha, 0.75f);
}

TEST(SafeArea, AnchorsFollowTheDevicesSafeArea) {
  HeadlessHarness h;
  Screen& screen = h.world().Get<Screen>();
  ASSERT_EQ(screen.SetSize(1000, 2000), "");
  ASSERT_EQ(screen.SetSafeArea({{0, 100}, {1000, 1900}}), "");
  auto& area = h.world().CreateObject("Safe").AddComponent<SafeArea>();
  // The anchors are fractions of the screen: 100 / 2000 = 0.05 and 1900 / 2000 = 0.95. No frame is
  // stepped, so they must be right as soon as the component is added.
  EXPECT_EQ(area.rectTransform->anchorMin, Vec2(0, 0.05f));
  EXPECT_EQ(area.rectTransform->anchorMax, Vec2(1, 0.95f));
}

TEST(SwapCanvasGroup, ShowsOnlyTheChosenPage) {
  HeadlessHarness h;
  std::vector<CanvasGroup*> pages;
  for (const char* name : {"Skins 1", "Skins 2", "Skins 3"})
    pages.push_back(&h.world().CreateObject(name).AddComponent<CanvasGroup>());
  // The same index twice: choosing the page already shown must not toggle it off.
  for (int index : {1, 1}) {
    Extentions::SwapCanvasGroup(pages, index);
    EXPECT_EQ(pages[0]->alpha, 0);
    EXPECT_EQ(pages[1]->alpha, 1);
    EXPECT_TRUE(pages[1]->interactable && pages[1]->blocksRaycasts);
    EXPECT_FALSE(pages[2]->interactable || pages[2]->blocksRaycasts);
  }
}

}  // namespace
}  // namespace sf::testing
