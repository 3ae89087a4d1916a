/*
 * Turns the interface's draw items and the adverts into one list of triangles and draws it over
 * the current framebuffer with a single shader. Shapes are mostly quads whose vertices carry a
 * kind and measures, from which the fragment shader cuts the outline. Vertices keep their drawing
 * order and are split into runs where the texture changes, so later items cover earlier ones
 * without a depth test. The list is built anew on each Draw.
 */
#include "client/ui_renderer.h"

#include <algorithm>
#include <cmath>

#include "client/ad_overlay_layout.h"
#include "client/shader_sources.h"
#include "client/view_source.h"
#include "engine/services/desktop_ad_service.h"
#include "engine/ui/font.h"
#include "engine/ui/font_library.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/screen.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_system.h"
#include "engine/ui/utf8.h"

namespace sf {
namespace {

constexpr float kCornerRadius = 32;  // canvas units
constexpr float kShadowSoftness = 18;
constexpr float kFocusFrame = 6;
const Vec4 kFocusColor{1.0f, 0.85f, 0.25f, 1};

}  // namespace

UiRenderer::UiRenderer(std::filesystem::path spriteFolder)
    : program_("ui", shaders::kUiVertex, shaders::kUiFragment), sprites_(std::move(spriteFolder)) {
  // Plain shapes sample this single white texel, which leaves their vertex colour unchanged, so
  // they share the shader with textured ones.
  const uint8_t white[4] = {255, 255, 255, 255};
  glGenTextures(1, &white_);
  glBindTexture(GL_TEXTURE_2D, white_);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
  // The default minifying filter expects mipmaps; without this the texture would be incomplete and
  // sample as black.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);

  glGenVertexArrays(1, &vao_);
  glGenBuffers(1, &buffer_);
  glBindVertexArray(vao_);
  glBindBuffer(GL_ARRAY_BUFFER, buffer_);
  // Locations and sizes must match the inputs of kUiVertex. The vertex array remembers the buffer,
  // so refilling it later needs no new pointers.
  const auto attrib = [](GLuint loc, int n, size_t offset) {
    glEnableVertexAttribArray(loc);
    glVertexAttribPointer(loc, n, GL_FLOAT, GL_FALSE, sizeof(UiVertex),
                          reinterpret_cast<void*>(offset));
  };
  attrib(0, 2, offsetof(UiVertex, position));
  attrib(1, 2, offsetof(UiVertex, uv));
  attrib(2, 4, offsetof(UiVertex, color));
  attrib(3, 2, offsetof(UiVertex, local));
  attrib(4, 4, offsetof(UiVertex, shape));
  glBindVertexArray(0);
}

UiRenderer::~UiRenderer() {
  glDeleteTextures(1, &white_);
  glDeleteBuffers(1, &buffer_);
  glDeleteVertexArrays(1, &vao_);
}

void UiRenderer::Draw(World& world, int width, int height) {
  vertices_.clear();
  UiSystem* ui = world.TryGet<UiSystem>();
  if (!ui && !world.TryGet<DesktopAdService>()) return;
  SetScreenSize(world, width, height);  // laid out on the screen it is drawn on
  const std::vector<UiDrawItem> items = ui ? ui->DrawList() : std::vector<UiDrawItem>{};
  const auto build = [&] {
    Build(items);
    AddAdverts(world, Vec2(width, height));
  };
  // Looking up a glyph can restart the atlas, which spoils texture coordinates already stored in
  // this frame. A changed generation therefore repeats the whole build, and Build clears the lists
  // so nothing is drawn twice.
  const uint32_t generation = atlas_.generation();
  build();
  if (atlas_.generation() != generation) build();  // the atlas started over midway
  if (vertices_.empty()) return;

  glViewport(0, 0, width, height);
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  glEnable(GL_BLEND);
  // Alpha has its own factors so the target stays opaque: 0.5 drawn over 1 gives 0.5 + 1 x 0.5 =
  // 1, where the colour factors would give 0.75.
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  program_.Use();
  program_.Set("uScreen", Vec2(width, height));
  program_.Set("uTexture", 0);
  glActiveTexture(GL_TEXTURE0);
  glBindVertexArray(vao_);
  glBindBuffer(GL_ARRAY_BUFFER, buffer_);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices_.size() * sizeof(UiVertex)),
               vertices_.data(), GL_STREAM_DRAW);
  for (const Run& r : runs_) {
    glBindTexture(GL_TEXTURE_2D, r.texture);
    glDrawArrays(GL_TRIANGLES, static_cast<GLint>(r.first), static_cast<GLsizei>(r.count));
  }
  glBindVertexArray(0);
  // Depth testing and culling stay off, so a later pass that needs them must turn them on.
  glDisable(GL_BLEND);
}

void UiRenderer::Build(const std::vector<UiDrawItem>& items) {
  vertices_.clear();
  runs_.clear();
  for (const UiDrawItem& item : items) {
    // The order sets the layering within an item: text over its image, the focus frame over both.
    if (item.image) AddImage(item);
    if (item.text) AddText(item);
    if (item.focused) AddFocusFrame(item);
  }
}

// A run grows only while the texture stays the same, so textures A, A, B, A make three runs;
// merging the A runs would change what covers what. All three vertices of a triangle must use one
// texture.
void UiRenderer::Push(const UiVertex& v, GLuint texture) {
  if (runs_.empty() || runs_.back().texture != texture)
    runs_.push_back({texture, vertices_.size(), 0});
  vertices_.push_back(v);
  ++runs_.back().count;
}

// Screen y points up while image rows run down from v = 0, so the lower corners take uvMax.y. The
// offset from the centre is what the fragment shader measures shapes by.
void UiRenderer::AddQuad(const Rect& r, Vec2 uvMin, Vec2 uvMax, Vec4 color, Vec4 shape, Vec2 centre,
                         GLuint texture) {
  const UiVertex v00{r.min, {uvMin.x, uvMax.y}, color, r.min - centre, shape};
  const UiVertex v10{
      {r.max.x, r.min.y}, {uvMax.x, uvMax.y}, color, Vec2(r.max.x, r.min.y) - centre, shape};
  const UiVertex v11{r.max, {uvMax.x, uvMin.y}, color, r.max - centre, shape};
  const UiVertex v01{
      {r.min.x, r.max.y}, {uvMin.x, uvMin.y}, color, Vec2(r.min.x, r.max.y) - centre, shape};
  for (const UiVertex* v : {&v00, &v10, &v11, &v00, &v11, &v01}) Push(*v, texture);
}

// Texture coordinates and offsets are taken from the whole box, not from the triangle, so a partly
// filled image is cut rather than squeezed and keeps its rounded outline. A point at the box's
// centre gets (0.5, 0.5) and offset 0.
void UiRenderer::AddTriangle(const Vec2 (&p)[3], const Rect& box, Vec4 color, Vec4 shape,
                             GLuint texture) {
  // Keeps the division below from hitting zero on a flat box.
  const Vec2 size = glm::max(box.size(), Vec2(1e-3f));
  for (const Vec2& q : p) {
    const Vec2 f = (q - box.min) / size;
    Push({q, {f.x, 1 - f.y}, color, q - box.center(), shape}, texture);
  }
}

// Built-in names never reach the disk. A sprite that fails to load falls back to white and shows
// as a plain coloured shape.
GLuint UiRenderer::SpriteTexture(const std::string& sprite) {
  if (sprite.empty() || builtIn_.count(sprite)) return white_;
  const GLuint t = sprites_.Get(sprite);
  return t ? t : white_;
}

void UiRenderer::AddImage(const UiDrawItem& item) {
  const Image& image = *item.image;
  const Rect& r = item.screenRect;
  if (r.width() <= 0 || r.height() <= 0) return;
  const Vec2 half = r.size() * 0.5f;
  const float scale = item.pixelScale.x;
  // The radius is held to half the shorter side: at scale 1 a 100 x 40 image gets 20 instead of
  // 32, which makes its ends round.
  const float corner = std::min(kCornerRadius * scale, std::min(half.x, half.y));
  Vec4 shape(half, 0, kPlain);
  if (image.sprite == "rounded" || image.sprite == "panel") shape = Vec4(half, corner, kRounded);
  if (image.sprite == "circle") shape = Vec4(half, 0, kEllipse);
  // The ring's width is 24 percent of the shorter half side and at least one pixel, so 100 x 100
  // gives 12.
  if (image.sprite == "ring")
    shape = Vec4(half, std::max(std::min(half.x, half.y) * 0.24f, 1.0f), kRing);
  const GLuint texture = SpriteTexture(image.sprite);

  // Added before the panel so it lies underneath. At scale 1 the quad is 18 pixels larger on each
  // side and 9 lower; the shader takes the 18 off again and uses that margin for the fade.
  if (image.sprite == "panel") {
    const float soft = kShadowSoftness * scale;
    const Rect s{r.min + Vec2(0, -soft * 0.5f) - soft, r.max + Vec2(0, -soft * 0.5f) + soft};
    AddQuad(s, Vec2(0), Vec2(1), {0, 0, 0, 0.3f * item.color.a},
            Vec4(s.size() * 0.5f, soft, kShadow), s.center(), white_);
  }
  // The outline is drawn as a fan around its first point: five points make three triangles, and
  // fewer than three draw nothing.
  if (image.type == ImageType::Filled) {
    const std::vector<Vec2> fan = image.FillShape(r);
    for (size_t i = 1; i + 1 < fan.size(); ++i)
      AddTriangle({fan[0], fan[i], fan[i + 1]}, r, item.color, shape, texture);
    return;
  }
  AddQuad(r, Vec2(0), Vec2(1), item.color, shape, r.center(), texture);
}

void UiRenderer::AddText(const UiDrawItem& item) {
  const Text& text = *item.text;
  Font* font = text.usedFont();
  if (!font) return;
  // The outline colour comes straight from the text, so the group's alpha is multiplied in here;
  // otherwise outlines would stay visible while their group fades.
  const float alpha = item.rect ? item.rect->groupAlpha() : 1.0f;
  AddGlyphs(*font, text.layout(), item.screenRect.min, item.pixelScale, item.color,
            text.outlineWidth * item.pixelScale.x,
            Vec4(Vec3(text.outlineColor), text.outlineColor.a * alpha));
}

void UiRenderer::AddGlyphs(Font& font, const TextLayout& layout, Vec2 origin, Vec2 scale,
                           Vec4 color, float outline, Vec4 outlineColor) {
  if (layout.glyphs.empty()) return;
  // Glyphs are requested at their final pixel size, so font size 20 at scale 1.5 asks for 30.
  const int pixelSize = std::max(1, static_cast<int>(std::lround(layout.fontSize * scale.y)));
  const Vec4 shape(0, 0, 0, kGlyph);
  // Takes its size from the bitmap, not from the scaled layout box, so texels fall on whole pixels
  // and the letters stay sharp.
  auto glyphRect = [&](const GlyphQuad& g, const GlyphAtlas::Entry& e) {
    // The outline box's upper-left corner, snapped to a pixel, holds the bitmap's.
    const Vec2 topLeft = glm::round(origin + Vec2(g.rect.min.x, g.rect.max.y) * scale);
    return Rect{{topLeft.x, topLeft.y - e.size.y}, {topLeft.x + e.size.x, topLeft.y}};
  };
  if (outline > 0 && outlineColor.a > 0) {
    // The outline is eight shifted copies of each glyph. The factor 0.7071 puts the diagonal
    // copies as far out as the straight ones: 2 pixels become about 1.41 along each axis.
    const float d = std::max(outline, 1.0f), k = d * 0.7071f;
    const Vec2 offsets[8] = {{d, 0}, {-d, 0}, {0, d}, {0, -d}, {k, k}, {-k, k}, {k, -k}, {-k, -k}};
    // Outlines for the whole text go first, since a letter's outline would otherwise cover part of
    // its finished neighbour.
    for (const GlyphQuad& g : layout.glyphs) {
      const GlyphAtlas::Entry& e = atlas_.Get(font, g.glyphIndex, pixelSize);
      const Rect r = glyphRect(g, e);
      for (const Vec2& o : offsets)
        AddQuad({r.min + o, r.max + o}, e.uvMin, e.uvMax, outlineColor, shape, r.center(),
                atlas_.texture());
    }
  }
  for (const GlyphQuad& g : layout.glyphs) {
    const GlyphAtlas::Entry& e = atlas_.Get(font, g.glyphIndex, pixelSize);
    const Rect r = glyphRect(g, e);
    AddQuad(r, e.uvMin, e.uvMax, color, shape, r.center(), atlas_.texture());
  }
}

void UiRenderer::AddLabel(World& world, const std::string& text, const Rect& box, float size,
                          Vec4 color) {
  Font* font = world.Get<FontLibrary>().Get("DejaVuSans-Bold");
  if (!font) return;
  TextSettings settings;
  settings.fontSize = size;
  settings.box = box.size();
  settings.wrap = false;
  const std::u32string chars = DecodeUtf8(text);
  TextLayout layout = LayoutText(*font, chars, settings);
  const float room = box.width() * 0.92f;
  // Width grows nearly in step with font size, so one correction is enough. With size 50, a 1000
  // pixel box and text 1150 wide, the room is 920 and the new size 40.
  if (layout.bounds.width() > room) {  // shrink to fit rather than run off the screen
    settings.fontSize = size * room / layout.bounds.width();
    layout = LayoutText(*font, chars, settings);
  }
  // Scale is 1 because box and font size are already in pixels. The outline is a twenty-fourth of
  // the font size: 2 pixels at size 48.
  AddGlyphs(*font, layout, box.min, Vec2(1), color, std::max(settings.fontSize / 24, 1.0f),
            {0, 0, 0, 0.8f});
}

// Runs after the interface's items, so adverts cover them, and the full-screen overlay in turn
// covers the banner.
void UiRenderer::AddAdverts(World& world, Vec2 screen) {
  const DesktopAdService* ads = world.TryGet<DesktopAdService>();
  if (!ads) return;
  const AdOverlayLayout l = LayoutAdOverlay(screen, world.Get<Screen>().safeArea());
  const Vec4 plain(0, 0, 0, kPlain);
  if (ads->bannerVisible()) {
    const Rect& b = l.banner;
    AddQuad(b, Vec2(0), Vec2(1), {0.17f, 0.18f, 0.21f, 1}, plain, b.center(), white_);
    AddLabel(world, "Advertisement", b, 56 * l.unit, {0.85f, 0.87f, 0.9f, 1});
  }
  const auto& overlay = ads->overlay();
  if (!overlay) return;
  const Rect full{Vec2(0), screen};
  AddQuad(full, Vec2(0), Vec2(1), {0.05f, 0.06f, 0.08f, 1}, plain, full.center(), white_);
  const float u = l.unit;
  const Vec2 c = full.center();
  // A row spans the screen's width and starts y above its centre, growing upwards: row(-200 * u,
  // 120 * u) lies between 200 and 80 units below the middle.
  const auto row = [&](float y, float height) {
    return Rect{{0, c.y + y}, {screen.x, c.y + y + height}};
  };
  AddLabel(world, overlay->kind == AdKind::Rewarded ? "Rewarded advertisement" : "Advertisement",
           row(120 * u, 120 * u), 84 * u, {1, 1, 1, 1});
  AddLabel(world, "\"" + overlay->placement + "\"", row(0, 100 * u), 56 * u,
           {0.7f, 0.74f, 0.8f, 1});
  // Rounded up, so 2.3 seconds shows as 3 and the finished wording appears only once no time is
  // left.
  const int left = static_cast<int>(std::ceil(std::max(overlay->secondsLeft, 0.0)));
  const std::string countdown =
      overlay->kind == AdKind::Rewarded
          ? (left > 0 ? "Reward in " + std::to_string(left) : "Reward earned")
          : (left > 0 ? "Closes in " + std::to_string(left) : "Close the advert");
  AddLabel(world, countdown, row(-200 * u, 120 * u), 72 * u, {0.95f, 0.76f, 0.19f, 1});
  const Rect& x = l.close;
  AddQuad(x, Vec2(0), Vec2(1), {1, 1, 1, 0.9f}, Vec4(x.size() * 0.5f, 0, kEllipse), x.center(),
          white_);
  AddLabel(world, "X", x, 72 * u, {0.1f, 0.1f, 0.12f, 1});
}

// The frame lies outside the item's rectangle. The top and bottom strips include the corners and
// the side strips only the height between, so none overlap and a translucent frame keeps an even
// colour.
void UiRenderer::AddFocusFrame(const UiDrawItem& item) {
  const Rect& r = item.screenRect;
  const float w = std::max(kFocusFrame * item.pixelScale.x, 2.0f);
  const Vec4 c(Vec3(kFocusColor), kFocusColor.a * (item.rect ? item.rect->groupAlpha() : 1.0f));
  const Vec4 shape(0, 0, 0, kPlain);
  const Rect sides[4] = {{{r.min.x - w, r.max.y}, {r.max.x + w, r.max.y + w}},
                         {{r.min.x - w, r.min.y - w}, {r.max.x + w, r.min.y}},
                         {{r.min.x - w, r.min.y}, {r.min.x, r.max.y}},
                         {{r.max.x, r.min.y}, {r.max.x + w, r.max.y}}};
  for (const Rect& s : sides) AddQuad(s, Vec2(0), Vec2(1), c, shape, s.center(), white_);
}

}  // namespace sf
