/*
 * Opens a scalable font with FreeType and serves its metrics in em units and its glyphs as
 * bitmaps. Load returns either a complete font or null with an error, so the other methods can
 * rely on a valid face. Glyph and Render both load into the face's single glyph slot, which the
 * next load overwrites, so each copies what it needs before returning.
 */
#include "engine/ui/font.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <fmt/format.h>

namespace sf {

std::unique_ptr<Font> Font::Load(const std::filesystem::path& file, std::string name,
                                 std::string& error) {
  std::unique_ptr<Font> font(new Font());
  font->name_ = std::move(name);
  if (FT_Init_FreeType(&font->library_) != 0) {
    error = "the font engine could not start";
    return nullptr;
  }
  if (FT_New_Face(font->library_, file.string().c_str(), 0, &font->face_) != 0) {
    // Keeps the destructor from handing FreeType a face that was not opened.
    font->face_ = nullptr;
    error = fmt::format("\"{}\" is missing or not a font file", file.string());
    return nullptr;
  }
  FT_Face face = font->face_;
  // units_per_EM is the divisor of every metric, so zero is refused here.
  if (!FT_IS_SCALABLE(face) || face->units_per_EM == 0) {
    error = fmt::format("\"{}\" is not a scalable font", file.string());
    return nullptr;
  }
  font->unitsPerEm_ = static_cast<float>(face->units_per_EM);
  font->ascender_ = face->ascender / font->unitsPerEm_;
  font->descender_ = face->descender / font->unitsPerEm_;
  font->lineHeight_ = face->height / font->unitsPerEm_;
  font->hasKerning_ = FT_HAS_KERNING(face);
  return font;
}

Font::~Font() {
  // The face goes first: closing the library also frees the faces it still holds.
  if (face_) FT_Done_Face(face_);
  if (library_) FT_Done_FreeType(library_);
}

const GlyphMetrics& Font::Glyph(char32_t codepoint) {
  auto it = glyphs_.find(codepoint);
  if (it != glyphs_.end()) return it->second;
  GlyphMetrics m;
  m.glyphIndex = FT_Get_Char_Index(face_, codepoint);
  // Unscaled loading reports font units: an advance of 1024 in a 2048-unit em becomes 0.5. If
  // loading fails, the zero metrics are cached all the same.
  if (FT_Load_Glyph(face_, m.glyphIndex, FT_LOAD_NO_SCALE) == 0) {
    const FT_Glyph_Metrics& g = face_->glyph->metrics;
    m.advance = g.horiAdvance / unitsPerEm_;
    m.bearing = Vec2(g.horiBearingX, g.horiBearingY) / unitsPerEm_;
    m.size = Vec2(g.width, g.height) / unitsPerEm_;
  }
  // References into an unordered_map survive rehashing, so the result stays valid as long as the
  // font.
  return glyphs_.emplace(codepoint, m).first->second;
}

float Font::Kerning(uint32_t leftGlyph, uint32_t rightGlyph) const {
  if (!hasKerning_ || leftGlyph == 0 || rightGlyph == 0) return 0;
  FT_Vector k{};
  if (FT_Get_Kerning(face_, leftGlyph, rightGlyph, FT_KERNING_UNSCALED, &k) != 0) return 0;
  return k.x / unitsPerEm_;
}

GlyphBitmap Font::Render(uint32_t glyphIndex, int pixelSize) const {
  GlyphBitmap out;
  // Width 0 tells FreeType to use the same size as the height.
  if (pixelSize <= 0 || FT_Set_Pixel_Sizes(face_, 0, static_cast<FT_UInt>(pixelSize)) != 0)
    return out;
  if (FT_Load_Glyph(face_, glyphIndex, FT_LOAD_RENDER | FT_LOAD_NO_HINTING) != 0) return out;
  const FT_GlyphSlot slot = face_->glyph;
  const FT_Bitmap& bm = slot->bitmap;
  out.width = static_cast<int>(bm.width);
  out.height = static_cast<int>(bm.rows);
  out.bearing = Vec2(slot->bitmap_left, slot->bitmap_top);
  out.pixels.resize(static_cast<size_t>(out.width) * out.height);
  // Rows in FreeType's buffer are pitch bytes apart, which can be more than the width; the copy
  // packs them without gaps.
  for (int row = 0; row < out.height; ++row)
    for (int col = 0; col < out.width; ++col)
      out.pixels[static_cast<size_t>(row) * out.width + col] = bm.buffer[row * bm.pitch + col];
  return out;
}

}  // namespace sf
