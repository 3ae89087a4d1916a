#pragma once
#include <string>

#include "engine/ui/graphic.h"
#include "engine/ui/text_layout.h"

namespace sf {

class Font;
class FontLibrary;

// A text label laid out in its rectangle with the engine's fonts.
class Text : public Graphic {
 public:
  std::string text;  // UTF-8
  std::string font = "DejaVuSans-Bold";
  float fontSize = 48;
  TextAnchor alignment = TextAnchor::MiddleCenter;
  bool wrap = true;
  float lineSpacing = 1;
  // Shrinks the size, down to minFontSize, until the text fits its rectangle without
  // splitting a word over two lines.
  bool bestFit = false;
  float minFontSize = 10;
  Vec4 outlineColor{0, 0, 0, 0};
  float outlineWidth = 0;  // canvas units; 0 for none

  // The layout for the rectangle of the last interface layout.
  const TextLayout& layout() const { return layout_; }
  Font* usedFont() const { return usedFont_; }
  // The size a label needs for its text, with lines no wider than maxWidth when wrapping.
  Vec2 PreferredSize(float maxWidth = 1e9f);
  // Lays the text out for a box unless nothing changed since the last time.
  void Refresh(Vec2 box);

 private:
  struct Key {
    std::string text, font;
    float fontSize, lineSpacing, minFontSize;
    TextAnchor alignment;
    bool wrap, bestFit;
    Vec2 box;
  };
  // Compared in place: the layout pass asks every frame and must not copy the text.
  bool LaidOutFor(Vec2 box) const;
  TextSettings Settings(Vec2 box, float size) const;

  TextLayout layout_;
  Key laidOutFor_{};
  bool laidOut_ = false;
  Font* usedFont_ = nullptr;
};

}  // namespace sf
