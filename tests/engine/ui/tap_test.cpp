/*
 * Taps controls by name and checks the result, the error text, the name lookup and the text dump
 * of the interface. The fixture puts one button, Play, inside a window that covers the canvas, and
 * the button counts its clicks, so a refused tap can be told from a delivered one. Window, fader
 * group and button stay shared within a test, so a state set on one of them lasts until the test
 * undoes it.
 */
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"
#include "ui_fixture.h"

namespace sf {
namespace {

class TapTest : public testing::UiFixture {
 protected:
  // The member initialisers below run before this body, so window and clicks already exist when
  // the button takes their addresses. Play covers x 100 to 400 and y 100 to 250.
  TapTest() { MakeButton("Play", {100, 100}, {300, 150}, &window, &clicks); }
  GameObject& window = Panel("Window", {0, 0}, {1080, 1920}).gameObject();
  CanvasGroup& group = Group(window);
  int clicks = 0;
};

TEST_F(TapTest, TapsThroughTheRoutingAtOnce) {
  EXPECT_TRUE(ui.Tap("Play").ok());
  EXPECT_EQ(clicks, 1);
  // Sound hangs directly under the canvas and starts at x 500, clear of Play, which ends at 400.
  Toggle& sound = Panel("Sound", {500, 100}, {100, 100}).gameObject().AddComponent<Toggle>();
  EXPECT_TRUE(ui.Tap("Sound").ok());
  EXPECT_TRUE(sound.isOn());
}

TEST_F(TapTest, ExplainsWhyAControlCannotBeTapped) {
  struct Case {
    const char* what;
    // Runs when its case comes up, not when the table is built, so each change acts on the state
    // the previous case restored.
    std::function<void()> arrange;
    std::string control;
    std::string want;
  };
  const std::vector<Case> cases = {
      {"missing", [] {}, "Quit", "no interface control named \"Quit\""},
      {"not a control", [] {}, "Window", "\"Window\" is not a control"},
      {"inactive parent", [&] { window.SetActive(false); }, "Play",
       "\"Play\" is hidden: \"Window\" above it is inactive"},
      {"inactive itself", [&] { world.Find("Play")->SetActive(false); }, "Play",
       "\"Play\" is hidden: it is inactive"},
      {"faded out", [&] { group.alpha = 0; }, "Play",
       "\"Play\" is hidden: fader group \"Window\" is transparent"},
      {"group lets input through", [&] { group.blocksRaycasts = false; }, "Play",
       "\"Play\" is blocked: fader group \"Window\" lets input through"},
      {"switched off", [&] { ui.Find<Button>("Play")->interactable = false; }, "Play",
       "\"Play\" is not interactable"},
      {"group not interactable", [&] { group.interactable = false; }, "Play",
       "\"Play\" is not interactable: fader group \"Window\" does not allow it"},
      {"covered",
       [&] {
         // Reaches from y 0 to 1000 and so lies over the whole of Play; being created after the
         // window, it takes the tap.
         Panel("Popup", {0, 0}, {1080, 1000});
       },
       "Play", "\"Play\" is blocked by \"Popup\""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    c.arrange();
    const TapResult r = ui.Tap(c.control);
    EXPECT_EQ(r.error, c.want);
    // The counter is shared by all cases, so one click that slipped through would fail this case
    // and those after it.
    EXPECT_EQ(clicks, 0);
    // Put everything back for the next case.
    window.SetActive(true);
    if (GameObject* play = world.Find("Play")) play->SetActive(true);
    // This lookup also finds inactive objects, so Play is revived even if the world lookup above
    // returns null.
    if (GameObject* hidden = ui.Find("Play")) hidden->SetActive(true);
    // One call has to undo three cases: zero alpha, blocksRaycasts off and interactable off.
    group.SetShown(true);
    ui.Find<Button>("Play")->interactable = true;
    // Popup exists only once the "covered" case has run.
    if (GameObject* popup = ui.Find("Popup")) popup->SetActive(false);
  }
  // Succeeds only if the resets above left nothing behind that hides, blocks or disables Play.
  EXPECT_TRUE(ui.Tap("Play").ok());
}

TEST_F(TapTest, FindPrefersTheShownObjectOfAName) {
  GameObject& hiddenCopy = Rectangle("Play", {0, 0}, {10, 10});
  hiddenCopy.SetActive(false);
  // The copy has no Button, so the typed lookup can only mean the real Play.
  EXPECT_EQ(ui.Find("Play"), &ui.Find<Button>("Play")->gameObject());
  window.SetActive(false);
  EXPECT_NE(ui.Find("Play"), nullptr)
      << "an inactive object is still found, so that a tap can say why";
}

TEST_F(TapTest, DumpListsShownElementsWithTheirState) {
  Text& label = world.CreateObject("Label", &ui.Find("Play")->transform()).AddComponent<Text>();
  label.rectTransform().Stretch();
  // The line break must come out escaped, or the element would take two lines of the dump.
  label.text = "Play\nnow";
  Image& bar = Panel("Bar", {0, 1800}, {1080, 120}, &window);
  bar.type = ImageType::Filled;
  bar.fillAmount = 0.25f;
  bar.sprite = "bar";
  GameObject& hidden = Panel("Hidden", {0, 0}, {10, 10}, &window).gameObject();
  // A transparent group keeps Hidden out of the dump although the object itself is active.
  Group(hidden).alpha = 0;
  ui.Find<Button>("Play")->interactable = false;

  // Each level indents by two spaces. Label shows the rectangle of Play because it was stretched
  // over it.
  EXPECT_EQ(ui.Dump(),
            "Canvas \"Canvas\" 1080x1920 scale 1.000\n"
            "  Image \"Window\" 0,0 1080x1920\n"
            "    Button \"Play\" 100,100 300x150 disabled\n"
            "      Text \"Label\" 100,100 300x150 \"Play\\nnow\"\n"
            "    Image \"Bar\" 0,1800 1080x120 sprite=bar fill=0.25\n");
}

}  // namespace
}  // namespace sf
