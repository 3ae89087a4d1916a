#pragma once
#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/ui/ui_rect.h"

namespace sf {

class Font;

enum class TextAnchor : uint8_t {
  UpperLeft,
  UpperCenter,
  UpperRight,
  MiddleLeft,
  MiddleCenter,
  MiddleRight,
  LowerLeft,
  LowerCenter,
  LowerRight
};

struct TextSettings {
  float fontSize = 48;  // canvas units
  Vec2 box{0};          // the rectangle the text is set in
  TextAnchor alignment = TextAnchor::MiddleCenter;
  bool wrap = true;       // break lines at spaces (inside long words when they must) to fit box.x
  float lineSpacing = 1;  // multiple of the font's line height
};

// A glyph placed for drawing; coordinates from the box's lower-left corner, +y up.
struct GlyphQuad {
  char32_t codepoint = 0;
  uint32_t glyphIndex = 0;
  Rect rect;
};

struct TextLine {
  size_t firstGlyph = 0;
  size_t glyphCount = 0;
  float width = 0;     // pen advance without trailing spaces
  float baseline = 0;  // from the box's lower edge
};

struct TextLayout {
  std::vector<GlyphQuad> glyphs;  // glyphs with no ink (spaces) are left out
  std::vector<TextLine> lines;
  Rect bounds;              // the text block: line boxes of every line
  float fontSize = 0;       // the size laid out with
  bool overflows = false;   // the block does not fit the box
  bool splitsWord = false;  // a line ends inside a word that is too long for the box
};

TextLayout LayoutText(Font& font, std::u32string_view text, const TextSettings& settings);

}  // namespace sf
