/*
 * Caches a label's glyph layout and redoes it only when the box or a field that shapes the text
 * differs from the saved key. PreferredSize measures from scratch and leaves that cache alone.
 */
#include "engine/ui/text.h"

#include <cmath>

#include "engine/scene/world.h"
#include "engine/ui/font_library.h"
#include "engine/ui/utf8.h"

namespace sf {

bool Text::LaidOutFor(Vec2 box) const {
  const Key& k = laidOutFor_;
  return laidOut_ && k.box == box && k.fontSize == fontSize && k.lineSpacing == lineSpacing &&
         k.minFontSize == minFontSize && k.alignment == alignment && k.wrap == wrap &&
         k.bestFit == bestFit && k.text == text && k.font == font;
}

TextSettings Text::Settings(Vec2 box, float size) const {
  return {size, box, alignment, wrap, std::isfinite(lineSpacing) ? lineSpacing : 1.f};
}

void Text::Refresh(Vec2 box) {
  if (LaidOutFor(box)) return;
  // Saved before the font lookup, so a missing font is not looked up again until the key changes.
  laidOutFor_ = {text, font, fontSize, lineSpacing, minFontSize, alignment, wrap, bestFit, box};
  laidOut_ = true;
  usedFont_ = world().Get<FontLibrary>().Get(font);
  if (!usedFont_) {
    layout_ = {};
    return;
  }
  const std::u32string chars = DecodeUtf8(text);
  float size = std::isfinite(fontSize) ? fontSize : 0.f;
  layout_ = LayoutText(*usedFont_, chars, Settings(box, size));
  // Whole steps down keep the search short and the sizes steady between frames.
  while (bestFit && (layout_.overflows || layout_.splitsWord) && size - 1 >= minFontSize) {
    // From 12.5 with a minimum of 10, the sizes tried are 12.5, 11.5 and 10.5.
    size -= 1;
    layout_ = LayoutText(*usedFont_, chars, Settings(box, size));
  }
}

Vec2 Text::PreferredSize(float maxWidth) {
  Font* f = world().Get<FontLibrary>().Get(font);
  if (!f) return Vec2(0);
  TextSettings s = Settings({maxWidth, 0}, std::isfinite(fontSize) ? fontSize : 0.f);
  // Lines then start at x 0; centred in a box 1e9 wide, float rounding would swallow their widths.
  s.alignment = TextAnchor::UpperLeft;
  const TextLayout l = LayoutText(*f, DecodeUtf8(text), s);
  return l.bounds.size();
}

}  // namespace sf
