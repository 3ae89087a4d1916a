/*
 * A slider's value and a group's alpha are changed, one frame is stepped, and the bar's two parts
 * are checked for visibility and the fill for its edges.
 */
#include "game/ui/world_bar.h"

#include <gtest/gtest.h>

#include "engine/ui/canvas_group.h"
#include "engine/ui/slider.h"
#include "tests/support/headless_harness.h"

namespace sf {
namespace {

TEST(WorldBar, FillGrowsFromTheLeftEdgeAndHidesWithItsGroup) {
  testing::HeadlessHarness h;
  GameObject& root = h.world().CreateObject("Bar");
  auto& bar = root.AddComponent<WorldBar>();
  bar.width = 4;
  bar.slider = &root.AddComponent<Slider>();
  bar.group = &root.AddComponent<CanvasGroup>();
  bar.back = &h.world().CreateObject("Back", &root.transform());
  bar.fill = &h.world().CreateObject("Fill", &root.transform());
  bar.slider->maxValue = 0.45f;
  Transform& fill = bar.fill->transform();

  struct Case {
    float value;
    float alpha;
    bool backShown, fillShown;
    float left, right;  // the fill's edges, when shown
  };
  // With width 4 the bar spans -2 to 2. The value 0.225 is half of 0.45, so the fill is 2 long,
  // from -2 to 0. At 0 only the fill goes; at alpha 0 the back goes too.
  for (const Case c : {Case{0.225f, 1, true, true, -2, 0}, Case{0.45f, 1, true, true, -2, 2},
                       Case{0, 1, true, false, 0, 0}, Case{0.45f, 0, false, false, 0, 0}}) {
    // No change event is raised, so the bar has to read the slider during the frame.
    bar.slider->SetValueWithoutNotify(c.value);
    bar.group->alpha = c.alpha;
    h.StepFrames(1);
    EXPECT_EQ(bar.back->activeSelf(), c.backShown) << c.value << " " << c.alpha;
    EXPECT_EQ(bar.fill->activeSelf(), c.fillShown) << c.value << " " << c.alpha;
    if (!c.fillShown) continue;
    const float half = fill.localScale().x * 0.5f;
    EXPECT_NEAR(fill.localPosition().x - half, c.left, 1e-4f) << c.value;
    EXPECT_NEAR(fill.localPosition().x + half, c.right, 1e-4f) << c.value;
  }
}

}  // namespace
}  // namespace sf
