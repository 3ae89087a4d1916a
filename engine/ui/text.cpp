#include "engine/ui/text.h"

#include <cmath>

#include "engine/scene/world.h"
#include "engine/ui/font_library.h"
#include "engine/ui/utf8.h"

namespace sf {

Text::Key Text::CurrentKey(Vec2 box) const {
  return {text, font, fontSize, lineSpacing, minFontSize, alignment, wrap, bestFit, box};
}

TextSettings Text::Settings(Vec2 box, float size) const {
  return {size, box, alignment, wrap, std::isfinite(lineSpacing) ? lineSpacing : 1.f};
}

void Text::Refresh(Vec2 box) {
  Key key = CurrentKey(box);
  if (laidOut_ && key == laidOutFor_) return;
  laidOutFor_ = std::move(key);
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
  while (bestFit && layout_.overflows && size - 1 >= minFontSize) {
    size -= 1;
    layout_ = LayoutText(*usedFont_, chars, Settings(box, size));
  }
}

Vec2 Text::PreferredSize(float maxWidth) {
  Font* f = world().Get<FontLibrary>().Get(font);
  if (!f) return Vec2(0);
  TextSettings s = Settings({maxWidth, 0}, std::isfinite(fontSize) ? fontSize : 0.f);
  s.alignment = TextAnchor::UpperLeft;
  const TextLayout l = LayoutText(*f, DecodeUtf8(text), s);
  return l.bounds.size();
}

}  // namespace sf
