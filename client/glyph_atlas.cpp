/*
 * Packs glyph coverage bitmaps into one square texture, rendering each the first time its font,
 * index and size are asked for. Get fills rows from left to right and, when no row is left, calls
 * Reset, which forgets everything and raises the generation. Entries and texture coordinates
 * fetched before that are then stale, so callers compare the generation and fetch again.
 */
#include "client/glyph_atlas.h"

#include <algorithm>
#include <vector>

#include "engine/ui/font.h"

namespace sf {

size_t GlyphAtlas::KeyHash::operator()(const Key& k) const {
  return std::hash<const void*>()(k.font) ^ (static_cast<size_t>(k.glyph) << 12) ^
         static_cast<size_t>(k.size);
}

GlyphAtlas::GlyphAtlas() {
  glGenTextures(1, &texture_);
  glBindTexture(GL_TEXTURE_2D, texture_);
  glTexStorage2D(GL_TEXTURE_2D, 1, GL_R8, kSide, kSide);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  Reset();
}

GlyphAtlas::~GlyphAtlas() { glDeleteTextures(1, &texture_); }

void GlyphAtlas::Reset() {
  entries_.clear();
  penX_ = penY_ = rowHeight_ = 0;
  ++generation_;
  // Clear to no coverage so linear filtering at glyph edges never picks up old glyphs.
  const std::vector<uint8_t> zero(static_cast<size_t>(kSide) * kSide, 0);
  glBindTexture(GL_TEXTURE_2D, texture_);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, kSide, kSide, GL_RED, GL_UNSIGNED_BYTE, zero.data());
}

const GlyphAtlas::Entry& GlyphAtlas::Get(const Font& font, uint32_t glyphIndex, int pixelSize) {
  const Key key{&font, glyphIndex, pixelSize};
  if (auto it = entries_.find(key); it != entries_.end()) return it->second;
  // At most 256 pixels, a quarter of the side, so that one glyph can't take up the whole texture.
  const GlyphBitmap bm = font.Render(glyphIndex, std::clamp(pixelSize, 1, kSide / 4));
  constexpr int kPad = 1;
  // With the pen at 1010, a glyph 20 wide needs 1031 of 1024 columns and starts a new row. The
  // spare pixel keeps linear filtering from blending neighbours.
  if (penX_ + bm.width + kPad > kSide) {
    penX_ = 0;
    penY_ += rowHeight_ + kPad;
    rowHeight_ = 0;
  }
  if (penY_ + bm.height + kPad > kSide) Reset();
  Entry e;
  e.size = Vec2(bm.width, bm.height);
  e.bearing = bm.bearing;
  // An empty bitmap, such as a space, takes no room but is still cached with its size and bearing.
  if (bm.width > 0 && bm.height > 0) {
    glBindTexture(GL_TEXTURE_2D, texture_);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexSubImage2D(GL_TEXTURE_2D, 0, penX_, penY_, bm.width, bm.height, GL_RED, GL_UNSIGNED_BYTE,
                    bm.pixels.data());
    const float s = 1.0f / kSide;
    e.uvMin = Vec2(penX_, penY_) * s;  // the bitmap's top row sits at penY_
    e.uvMax = Vec2(penX_ + bm.width, penY_ + bm.height) * s;
    penX_ += bm.width + kPad;
    rowHeight_ = std::max(rowHeight_, bm.height);
  }
  // References into the map survive later insertions, but not a Reset.
  return entries_.emplace(key, e).first->second;
}

}  // namespace sf
