/*
 * Checks text on its way from UTF-8 bytes to laid-out lines, glyph bitmaps and the Text component.
 * The layout tests call LayoutText directly with a font from the world's library and need no
 * canvas. The component tests set fields on a Text, run the layout pass and only then read
 * layout() or usedFont(), since the pass is what brings those results up to date. Widths are
 * mostly measured or compared instead of being written as fixed numbers, so the tests don't depend
 * on exact font metrics.
 */
#include "engine/ui/text.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/log.h"
#include "engine/ui/font_library.h"
#include "engine/ui/text_layout.h"
#include "engine/ui/utf8.h"
#include "ui_fixture.h"

namespace sf {
namespace {

class TextLayoutTest : public ::testing::Test {
 protected:
  World world;
  // Must stay below world, which owns the library this reference comes from; members are
  // initialised in order of declaration.
  Font& font = *world.Get<FontLibrary>().Get("DejaVuSans-Bold");

  // Lays out at font size 48, so widths from different calls in a test can be compared.
  TextLayout Set(std::u32string_view text, Vec2 box, TextAnchor a = TextAnchor::UpperLeft,
                 bool wrap = true) {
    return LayoutText(font, text, {48, box, a, wrap, 1});
  }
  // All lines share one glyph array, and a line is a range in it. Spaces have no quad, so a line
  // reading "a b" comes back as "ab".
  static std::u32string LineText(const TextLayout& l, size_t line) {
    std::u32string s;
    for (size_t i = 0; i < l.lines[line].glyphCount; ++i)
      s += l.glyphs[l.lines[line].firstGlyph + i].codepoint;
    return s;
  }
};

TEST_F(TextLayoutTest, WrapsAtSpacesAndInsideWordsThatCannotFit) {
  // The huge box rules out wrapping, which gives the natural width of the longest word used below.
  const float word = Set(U"Upgrade", {1e6f, 1e6f}).lines[0].width;
  // Wide enough for "Upgrade" but not for a second word beside it, so each of the three words gets
  // its own line.
  const TextLayout l = Set(U"Upgrade damage now", {word + 5, 1000});
  ASSERT_EQ(l.lines.size(), 3u);
  EXPECT_EQ(LineText(l, 0), U"Upgrade");
  EXPECT_EQ(LineText(l, 1), U"damage");
  EXPECT_EQ(LineText(l, 2), U"now");
  for (const TextLine& line : l.lines) EXPECT_LE(line.width, word + 5);
  EXPECT_FALSE(l.overflows);

  // Half the word's width leaves no space to break at, so the break must fall inside the word.
  const TextLayout broken = Set(U"Upgrade", {word / 2, 1000});
  ASSERT_GE(broken.lines.size(), 2u);
  std::u32string joined;
  for (size_t i = 0; i < broken.lines.size(); ++i) {
    EXPECT_LE(broken.lines[i].width, word / 2);
    joined += LineText(broken, i);
  }
  // Joining the pieces shows that splitting neither loses, repeats nor adds a letter.
  EXPECT_EQ(joined, U"Upgrade");

  EXPECT_EQ(Set(U"a\n\nb", {1000, 1000}).lines.size(), 3u) << "explicit breaks, empty lines kept";
  // With wrapping off the text stays on one line and the excess width is reported as overflow.
  const TextLayout single = Set(U"Upgrade damage now", {word, 1000}, TextAnchor::UpperLeft, false);
  EXPECT_EQ(single.lines.size(), 1u);
  EXPECT_TRUE(single.overflows);
}

TEST_F(TextLayoutTest, AlignsTheBlockInItsBox) {
  const Vec2 box(800, 400);
  const TextLayout centre = Set(U"Coins", box, TextAnchor::MiddleCenter);
  EXPECT_NEAR(centre.bounds.center().x, 400, 0.01f);
  EXPECT_NEAR(centre.bounds.center().y, 200, 0.01f);
  const TextLayout lowerRight = Set(U"Coins", box, TextAnchor::LowerRight);
  // The y axis points up: lower text touches y 0, while upper text touches y 400, the height of
  // the box.
  EXPECT_NEAR(lowerRight.bounds.max.x, 800, 0.01f);
  EXPECT_NEAR(lowerRight.bounds.min.y, 0, 0.01f);
  const TextLayout upperLeft = Set(U"Coins", box, TextAnchor::UpperLeft);
  EXPECT_NEAR(upperLeft.bounds.min.x, 0, 0.01f);
  EXPECT_NEAR(upperLeft.bounds.max.y, 400, 0.01f);
  // Ink stays inside the block's line boxes.
  for (const GlyphQuad& g : upperLeft.glyphs) {
    EXPECT_GE(g.rect.min.y, upperLeft.bounds.min.y);
    EXPECT_LE(g.rect.max.y, upperLeft.bounds.max.y);
  }
}

TEST_F(TextLayoutTest, SizesScaleExactlyWithTheFontSize) {
  const TextLayout small =
      LayoutText(font, U"Win 1234", {24, {1e6f, 1e6f}, TextAnchor::LowerLeft, false, 1});
  const TextLayout big =
      LayoutText(font, U"Win 1234", {96, {1e6f, 1e6f}, TextAnchor::LowerLeft, false, 1});
  // Size 96 is four times 24, so every measure must grow by exactly four, with no rounding to
  // whole pixels in between.
  EXPECT_NEAR(big.bounds.width(), small.bounds.width() * 4, 1e-3f);
  EXPECT_NEAR(big.bounds.height(), small.bounds.height() * 4, 1e-3f);
  ASSERT_EQ(big.glyphs.size(), 7u) << "the space has no quad";
  // Glyph 3 is the "1", the first one after the space, so its position also covers the scaled
  // width of the space.
  EXPECT_NEAR(big.glyphs[3].rect.min.x, small.glyphs[3].rect.min.x * 4, 1e-3f);
}

TEST_F(TextLayoutTest, RendersGlyphBitmapsForTheClientsAtlas) {
  const GlyphMetrics& a = font.Glyph(U'A');
  const GlyphBitmap bm = font.Render(a.glyphIndex, 64);
  // Glyph metrics are relative to the font size, so multiplying by 64 gives pixels; the tolerance
  // of 2 allows for rounding to whole pixels.
  EXPECT_NEAR(bm.width, a.size.x * 64, 2);
  EXPECT_NEAR(bm.height, a.size.y * 64, 2);
  // One value per pixel, with no padding at the end of a row.
  ASSERT_EQ(bm.pixels.size(), static_cast<size_t>(bm.width * bm.height));
  EXPECT_EQ(*std::max_element(bm.pixels.begin(), bm.pixels.end()), 255);
  // Size zero gives an empty bitmap, not an error.
  EXPECT_TRUE(font.Render(a.glyphIndex, 0).pixels.empty());
  EXPECT_EQ(font.Glyph(U'\U0010FFFD').glyphIndex, 0u) << "no glyph: the missing-glyph box";
}

TEST_F(TextLayoutTest, EmptyTextHasNoLines) {
  const TextLayout l = Set(U"", {100, 100}, TextAnchor::MiddleCenter);
  EXPECT_TRUE(l.lines.empty());
  EXPECT_FALSE(l.overflows);
  // Even without lines the bounds follow the anchor: the middle of a 100 by 100 box is 50, 50.
  EXPECT_EQ(l.bounds.center(), Vec2(50, 50));
}

TEST(Utf8Test, DecodesAndReplacesMalformedSequences) {
  struct Case {
    std::string in;
    std::u32string want;
  };
  // A malformed sequence turns into one replacement character as a whole: the three bytes ED A0 80
  // give a single U+FFFD. Decoding then goes on, so the "z" after a sequence cut short is kept.
  const Case cases[] = {
      {"Coins", U"Coins"},
      {"\xC3\xA9t\xC3\xA9", U"\u00E9t\u00E9"},
      {"\xE2\x82\xAC 5", U"\u20AC 5"},
      {"\xF0\x9F\x8E\x96", U"\U0001F396"},
      {"a\x80z", U"a\uFFFDz"},          // stray continuation byte
      {"a\xE2\x82z", U"a\uFFFDz"},      // cut short
      {"\xC0\xAF", U"\uFFFD"},          // overlong
      {"\xED\xA0\x80", U"\uFFFD"},      // surrogate
      {"\xF4\x90\x80\x80", U"\uFFFD"},  // beyond U+10FFFF
      {"\xFF", U"\uFFFD"},
  };
  for (const Case& c : cases) EXPECT_EQ(DecodeUtf8(c.in), c.want) << c.in;
}

using TextTest = testing::UiFixture;

TEST_F(TextTest, BestFitShrinksUntilTheLabelFits) {
  Text& label = Rectangle("Label", {0, 0}, {300, 60}).AddComponent<Text>();
  label.text = "Upgrade damage";
  label.fontSize = 60;
  ui.layout().Run();
  EXPECT_TRUE(label.layout().overflows);
  label.bestFit = true;
  ui.layout().Run();
  EXPECT_FALSE(label.layout().overflows);
  // The chosen size is read from the layout; the label's own fontSize of 60 is the upper limit and
  // minFontSize the lower one.
  EXPECT_LT(label.layout().fontSize, 60);
  EXPECT_GE(label.layout().fontSize, label.minFontSize);

  label.minFontSize = 55;  // cannot fit: stops at the smallest size allowed
  ui.layout().Run();
  EXPECT_EQ(label.layout().fontSize, 55);
  EXPECT_TRUE(label.layout().overflows);

  const Vec2 preferred = label.PreferredSize();
  // The preferred width is not held to the label's 300 wide box; only a width passed in makes the
  // text wrap.
  EXPECT_GT(preferred.x, 300);
  EXPECT_LT(label.PreferredSize(200).x, 200) << "wrapped to the width asked for";
}

TEST_F(TextTest, BestFitShrinksRatherThanSplitAWord) {
  // Two lines fit the box's height, so only the split word says the size is too big.
  Text& label = Rectangle("Label", {0, 0}, {220, 120}).AddComponent<Text>();
  label.text = "Support";
  label.fontSize = 56;
  ui.layout().Run();
  // Without a split word at the full size, the best-fit checks below would prove nothing.
  ASSERT_TRUE(label.layout().splitsWord);
  label.bestFit = true;
  ui.layout().Run();
  EXPECT_FALSE(label.layout().splitsWord);
  EXPECT_FALSE(label.layout().overflows);
  EXPECT_EQ(label.layout().lines.size(), 1u);

  label.text = "Sound on";  // breaking between words is fine at the full size
  label.fontSize = 40;
  label.rectTransform().sizeDelta = {160, 120};
  ui.layout().Run();
  // Best fit is still on, but a break at the space splits no word, so the size stays at 40.
  EXPECT_EQ(label.layout().lines.size(), 2u);
  EXPECT_EQ(label.layout().fontSize, 40);
}

TEST_F(TextTest, UnknownOrPathLikeFontFallsBackToTheDefaultWithOneLogLine) {
  LogCapture log;
  Text& label = Rectangle("Label", {0, 0}, {300, 60}).AddComponent<Text>();
  label.text = "Win";
  // Names that look like paths take the same fallback as an unknown name.
  for (const char* name : {"NoSuchFont", "../../etc/passwd", "/etc/fonts/x"}) {
    label.font = name;
    ui.layout().Run();
    ASSERT_NE(label.usedFont(), nullptr) << name;
    EXPECT_EQ(label.usedFont()->name(), "DejaVuSans") << name;
    EXPECT_EQ(label.layout().lines.size(), 1u);
  }
  // Returns to a name already reported, with new text, so the count of one below shows that the
  // message comes once per name and not once per layout.
  label.font = "NoSuchFont";
  label.text = "Lose";
  ui.layout().Run();
  EXPECT_EQ(log.Count("NoSuchFont"), 1u);
  EXPECT_EQ(log.Count("etc/passwd"), 1u);

  world.Get<FontLibrary>().SetFolder("/nonexistent-fonts");
  label.text = "Again";
  ui.layout().Run();
  // With no font folder even the default is gone: the label keeps a null font and draws no glyphs,
  // and the layout pass still completes.
  EXPECT_EQ(label.usedFont(), nullptr);
  EXPECT_TRUE(label.layout().glyphs.empty());
}

}  // namespace
}  // namespace sf
