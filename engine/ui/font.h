#pragma once
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/math.h"

struct FT_LibraryRec_;
struct FT_FaceRec_;

namespace sf {

// Outline metrics of one glyph in em units (1 = the font size).
struct GlyphMetrics {
  uint32_t glyphIndex = 0;  // 0 is the font's missing-glyph box
  float advance = 0;
  Vec2 bearing{0};  // from the pen position on the baseline to the outline's upper-left corner
  Vec2 size{0};
};

// An 8-bit coverage bitmap of a glyph, rows from the top.
struct GlyphBitmap {
  int width = 0;
  int height = 0;
  Vec2 bearing{0};  // pixels, as in GlyphMetrics
  std::vector<uint8_t> pixels;
};

// A TrueType face. Layout uses unhinted outline metrics, so that it is the same at every
// screen size and the same headless as in the window.
class Font {
 public:
  // Null, with the reason in `error`, when the file cannot be read as a font.
  static std::unique_ptr<Font> Load(const std::filesystem::path& file, std::string name,
                                    std::string& error);
  ~Font();
  Font(const Font&) = delete;
  Font& operator=(const Font&) = delete;

  const std::string& name() const { return name_; }
  float ascender() const { return ascender_; }
  float descender() const { return descender_; }  // negative: below the baseline
  float lineHeight() const { return lineHeight_; }
  const GlyphMetrics& Glyph(char32_t codepoint);
  float Kerning(uint32_t leftGlyph, uint32_t rightGlyph) const;
  // For the client's glyph atlas.
  GlyphBitmap Render(uint32_t glyphIndex, int pixelSize) const;

 private:
  Font() = default;
  std::string name_;
  FT_LibraryRec_* library_ = nullptr;
  FT_FaceRec_* face_ = nullptr;
  float unitsPerEm_ = 1;
  float ascender_ = 0;
  float descender_ = 0;
  float lineHeight_ = 0;
  bool hasKerning_ = false;
  std::unordered_map<char32_t, GlyphMetrics> glyphs_;
};

}  // namespace sf
