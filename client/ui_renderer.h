#pragma once
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "client/glyph_atlas.h"
#include "client/shader_program.h"
#include "client/texture_cache.h"
#include "engine/ui/ui_rect.h"

namespace sf {

class World;
class Font;
struct TextLayout;
struct UiDrawItem;

// Draws the interface of a world over the scene, in the interface's draw order. Images
// with an empty sprite are solid; the built-in sprites are "rounded" (rounded corners),
// "panel" (rounded, with a soft shadow), "circle" and "ring"; any other name is an image
// NAME.png in the sprite folder. Text comes from the glyphs the interface laid out. Over
// it all go the simulated adverts: the full-screen advert with its countdown and close
// button, and the banner strip.
class UiRenderer {
 public:
  explicit UiRenderer(std::filesystem::path spriteFolder = "data/sprites");
  ~UiRenderer();
  UiRenderer(const UiRenderer&) = delete;
  UiRenderer& operator=(const UiRenderer&) = delete;

  // Into the bound framebuffer of width x height pixels; nothing when the world has no interface.
  void Draw(World& world, int width, int height);
  // Triangles drawn by the last Draw.
  int triangles() const { return static_cast<int>(vertices_.size() / 3); }

 private:
  struct UiVertex {
    Vec2 position;
    Vec2 uv;
    Vec4 color;
    Vec2 local;
    Vec4 shape;
  };
  struct Run {
    GLuint texture;
    size_t first;
    size_t count;
  };
  enum Kind { kPlain = 0, kRounded = 1, kEllipse = 2, kRing = 3, kGlyph = 4, kShadow = 5 };

  void Build(const std::vector<UiDrawItem>& items);
  void AddImage(const UiDrawItem& item);
  void AddText(const UiDrawItem& item);
  void AddFocusFrame(const UiDrawItem& item);
  void AddGlyphs(Font& font, const TextLayout& layout, Vec2 origin, Vec2 scale, Vec4 color,
                 float outline, Vec4 outlineColor);
  // One line of bold text centred in box, at a size in pixels.
  void AddLabel(World& world, const std::string& text, const Rect& box, float size, Vec4 color);
  void AddAdverts(World& world, Vec2 screen);
  void AddQuad(const Rect& r, Vec2 uvMin, Vec2 uvMax, Vec4 color, Vec4 shape, Vec2 centre,
               GLuint texture);
  void AddTriangle(const Vec2 (&p)[3], const Rect& box, Vec4 color, Vec4 shape, GLuint texture);
  void Push(const UiVertex& v, GLuint texture);
  GLuint SpriteTexture(const std::string& sprite);

  ShaderProgram program_;
  TextureCache sprites_;
  GlyphAtlas atlas_;
  GLuint white_ = 0, vao_ = 0, buffer_ = 0;
  std::vector<UiVertex> vertices_;
  std::vector<Run> runs_;
  std::set<std::string> builtIn_{"rounded", "panel", "circle", "ring"};
};

}  // namespace sf
