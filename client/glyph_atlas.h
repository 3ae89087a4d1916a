#pragma once
#include <cstdint>
#include <unordered_map>

#include "client/gl.h"
#include "engine/core/math.h"

namespace sf {

class Font;

// Glyph bitmaps at the sizes the interface uses, packed in rows of one coverage texture.
// When it is full it starts over; what a frame needs is packed again on demand.
class GlyphAtlas {
 public:
  struct Entry {
    Vec2 uvMin{0}, uvMax{0};
    Vec2 size{0};     // pixels
    Vec2 bearing{0};  // pixels from the pen on the baseline to the bitmap's upper-left corner
  };
  static constexpr int kSide = 1024;

  GlyphAtlas();
  ~GlyphAtlas();
  GlyphAtlas(const GlyphAtlas&) = delete;
  GlyphAtlas& operator=(const GlyphAtlas&) = delete;

  const Entry& Get(const Font& font, uint32_t glyphIndex, int pixelSize);
  GLuint texture() const { return texture_; }
  // Counts starts-over: a caller that packed glyphs earlier in the frame must fetch them again.
  uint32_t generation() const { return generation_; }

 private:
  struct Key {
    const Font* font;
    uint32_t glyph;
    int size;
    bool operator==(const Key&) const = default;
  };
  struct KeyHash {
    size_t operator()(const Key& k) const;
  };
  void Reset();

  GLuint texture_ = 0;
  std::unordered_map<Key, Entry, KeyHash> entries_;
  int penX_ = 0, penY_ = 0, rowHeight_ = 0;
  uint32_t generation_ = 0;
};

}  // namespace sf
