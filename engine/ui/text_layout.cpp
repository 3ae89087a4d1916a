/*
 * Turns text into lines and positioned glyph quads for a box. LayoutText lets Setter split the
 * text into index ranges, then measures, aligns and places each range. Breaking, measuring and
 * placing all take their pen steps from Setter::Advance, so a line that was found to fit is also
 * drawn at that width. Font metrics are multiplied by the font size throughout.
 */
#include "engine/ui/text_layout.h"

#include <algorithm>

#include "engine/ui/font.h"

namespace sf {
namespace {

constexpr float kFitSlack = 1e-3f;  // rounding room when a line exactly fills the box

bool IsSpace(char32_t c) { return c == U' ' || c == U'\t'; }

// Half-open: the newline or space at which a line breaks lies outside the range.
struct LineRange {
  size_t begin, end;
};

// Holds a view of the text and references to the font and settings, so all three must outlive it.
class Setter {
 public:
  Setter(Font& font, std::u32string_view text, const TextSettings& s)
      : font_(font), text_(text), s_(s) {}

  bool splitsWord() const { return splitsWord_; }

  std::vector<LineRange> BreakLines() {
    std::vector<LineRange> lines;
    size_t begin = 0;
    while (true) {
      // Clamping npos to the text size ends the loop at the last paragraph. A final newline still
      // opens an empty line: "a\n" gives the ranges 0-1 and 2-2.
      const size_t end = std::min(text_.find(U'\n', begin), text_.size());
      BreakParagraph(begin, end, lines);
      if (end == text_.size()) break;
      begin = end + 1;
    }
    return lines;
  }

  // Pen advance from begin to end, kerning included; trailing spaces count only when asked.
  float Measure(size_t begin, size_t end, bool trailingSpaces = true) const {
    if (!trailingSpaces)
      while (end > begin && IsSpace(text_[end - 1])) --end;
    float x = 0;
    uint32_t prev = 0;
    for (size_t k = begin; k < end; ++k) x += Advance(k, prev);
    return x;
  }

  // Advance of the glyph at k after the glyph `prev`, which it then replaces.
  float Advance(size_t k, uint32_t& prev) const {
    const char32_t c = text_[k] == U'\t' ? U' ' : text_[k];
    // Leaves prev alone, so kerning pairs the glyphs on either side of a carriage return.
    if (c == U'\r') return 0;
    const GlyphMetrics& g = font_.Glyph(c);
    const float adv = (g.advance + font_.Kerning(prev, g.glyphIndex)) * s_.fontSize;
    prev = g.glyphIndex;
    return adv;
  }

 private:
  void BreakParagraph(size_t begin, size_t end, std::vector<LineRange>& lines) {
    size_t lineStart = begin;
    size_t lastSpace = std::u32string_view::npos;
    float x = 0;
    uint32_t prev = 0;
    for (size_t k = begin; k < end; ++k) {
      // Works on a copy of prev, because a break below must recompute this glyph's kerning against
      // the new line.
      uint32_t probe = prev;
      float adv = Advance(k, probe);
      // With glyphs 10 wide and a box of 50, "ab cdef" overflows at e: the line ends at the space
      // and "cd" is carried over with x = 20. The loop repeats because the carried part can still
      // be too wide, and then splits at k. Requiring k > lineStart leaves at least one glyph on a
      // line, so a tiny box cannot loop forever. Spaces never cause a break; they hang over the
      // edge.
      while (s_.wrap && !IsSpace(text_[k]) && k > lineStart && x + adv > s_.box.x + kFitSlack) {
        const bool atSpace = lastSpace != std::u32string_view::npos;
        splitsWord_ |= !atSpace;
        lines.push_back({lineStart, atSpace ? lastSpace : k});
        lineStart = atSpace ? lastSpace + 1 : k;
        lastSpace = std::u32string_view::npos;
        x = Measure(lineStart, k);
        prev = 0;
        // Run only for its effect on prev, which must name the glyph before k.
        for (size_t j = lineStart; j < k; ++j) Advance(j, prev);
        probe = prev;
        adv = Advance(k, probe);
      }
      if (IsSpace(text_[k])) lastSpace = k;
      x += adv;
      prev = probe;
    }
    lines.push_back({lineStart, end});
  }

  Font& font_;
  std::u32string_view text_;
  const TextSettings& s_;
  bool splitsWord_ = false;
};

// A box of 100 and a line of 60 give 0, 40 or 20. A line wider than the box gets a negative start
// unless left-aligned.
float AlignX(TextAnchor a, float boxWidth, float lineWidth) {
  switch (a) {
    case TextAnchor::UpperLeft:
    case TextAnchor::MiddleLeft:
    case TextAnchor::LowerLeft:
      return 0;
    case TextAnchor::UpperRight:
    case TextAnchor::MiddleRight:
    case TextAnchor::LowerRight:
      return boxWidth - lineWidth;
    default:
      return (boxWidth - lineWidth) * 0.5f;
  }
}

// Height of the block's upper edge, with y up: a box of 100 and a block of 40 give 100, 40 or 70.
float BlockTop(TextAnchor a, float boxHeight, float blockHeight) {
  switch (a) {
    case TextAnchor::UpperLeft:
    case TextAnchor::UpperCenter:
    case TextAnchor::UpperRight:
      return boxHeight;
    case TextAnchor::LowerLeft:
    case TextAnchor::LowerCenter:
    case TextAnchor::LowerRight:
      return blockHeight;
    default:
      return (boxHeight + blockHeight) * 0.5f;
  }
}

}  // namespace

TextLayout LayoutText(Font& font, std::u32string_view text, const TextSettings& settings) {
  TextLayout out;
  TextSettings s = settings;
  s.fontSize = std::max(s.fontSize, 0.f);
  out.fontSize = s.fontSize;
  if (text.empty() || s.fontSize == 0) {
    const Vec2 anchor(AlignX(s.alignment, s.box.x, 0), BlockTop(s.alignment, s.box.y, 0));
    out.bounds = {anchor, anchor};
    return out;
  }
  Setter setter(font, text, s);
  const std::vector<LineRange> ranges = setter.BreakLines();

  const float ascent = font.ascender() * s.fontSize;
  const float descent = font.descender() * s.fontSize;
  const float lineStep = font.lineHeight() * s.fontSize * s.lineSpacing;
  // BreakLines returns at least one range, so the subtraction cannot wrap around.
  const float blockHeight = static_cast<float>(ranges.size() - 1) * lineStep + ascent - descent;
  const float top = BlockTop(s.alignment, s.box.y, blockHeight);

  float minX = s.box.x, maxX = 0;
  for (size_t i = 0; i < ranges.size(); ++i) {
    const LineRange& r = ranges[i];
    TextLine line;
    line.firstGlyph = out.glyphs.size();
    line.width = setter.Measure(r.begin, r.end, false);
    line.baseline = top - ascent - static_cast<float>(i) * lineStep;
    const float x0 = AlignX(s.alignment, s.box.x, line.width);
    minX = std::min(minX, x0);
    maxX = std::max(maxX, x0 + line.width);
    float pen = x0;
    uint32_t prev = 0;
    for (size_t k = r.begin; k < r.end; ++k) {
      // The advance below already includes this kerning; it is worked out again only to shift the
      // quad, not the pen.
      const float kern = prev ? font.Kerning(prev, font.Glyph(text[k]).glyphIndex) * s.fontSize : 0;
      const float adv = setter.Advance(k, prev);
      const GlyphMetrics& g = font.Glyph(text[k]);
      if (g.size.x > 0 && g.size.y > 0 && text[k] != U'\r' && !IsSpace(text[k])) {
        const Vec2 min(pen + kern + g.bearing.x * s.fontSize,
                       line.baseline + (g.bearing.y - g.size.y) * s.fontSize);
        out.glyphs.push_back({text[k], g.glyphIndex, {min, min + g.size * s.fontSize}});
      }
      pen += adv;
    }
    line.glyphCount = out.glyphs.size() - line.firstGlyph;
    out.lines.push_back(line);
  }
  out.bounds = {{std::min(minX, maxX), top - blockHeight}, {maxX, top}};
  out.overflows = blockHeight > s.box.y + kFitSlack || out.bounds.width() > s.box.x + kFitSlack;
  out.splitsWord = setter.splitsWord();
  return out;
}

}  // namespace sf
