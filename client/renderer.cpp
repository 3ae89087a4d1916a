/*
 * Draws a frame of the world. Render fixes the target, lighting and shadow fit, then Collect
 * groups visible or shadow-casting submeshes into batches and sorts them, and UploadInstances puts
 * all their matrices into one buffer. The passes that follow read that buffer through each batch's
 * offset: shadows, opaque meshes, blended meshes, effects, and the interface on top. Batches
 * outlive the frame and are refilled, so their order stays steady. Everything here needs a current
 * GL context.
 */
#include "client/renderer.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>

#include "client/shader_sources.h"
#include "engine/graphics/directional_light.h"
#include "engine/graphics/graphics.h"
#include "engine/graphics/mesh_renderer.h"
#include "engine/services/quality_settings.h"
#include "engine/ui/font_library.h"

namespace sf {
namespace {

constexpr float kShadowDistance = 60;

// GLSL requires #version to come first, so the switch is put in between it and the body. One body
// thus gives both the plain and the shadowed program.
std::string MeshSource(const char* body, bool shadows) {
  return std::string("#version 300 es\n#define SHADOWS ") + (shadows ? "1" : "0") + "\n" + body;
}

// A power of 2.2 approximates the sRGB curve: 0.5 becomes about 0.22. Negatives are cut to 0
// because pow is undefined for them.
Vec3 Linear(Vec3 srgb) { return glm::pow(glm::max(srgb, Vec3(0)), Vec3(2.2f)); }

// Planes of a GL clip-space frustum, normals pointing in.
std::array<Vec4, 6> FrustumPlanes(const Mat4& m) {
  // glm stores columns, so a row is gathered across all four. Clip space keeps -w <= x <= w, which
  // makes row 3 plus row 0 the left plane and row 3 minus row 0 the right one; y and z follow
  // alike.
  auto row = [&](int i) { return Vec4(m[0][i], m[1][i], m[2][i], m[3][i]); };
  std::array<Vec4, 6> p{row(3) + row(0), row(3) - row(0), row(3) + row(1),
                        row(3) - row(1), row(3) + row(2), row(3) - row(2)};
  // Dividing by the normal's length turns the plane equation into a true distance, which
  // SphereVisible compares with a radius.
  for (Vec4& v : p) v /= glm::length(Vec3(v));
  return p;
}

// Rejects a sphere only when it lies wholly behind one plane: at distance -3, radius 2 is dropped
// and radius 4 kept. Near a corner a sphere outside the view may still pass, which costs a draw
// but loses nothing.
bool SphereVisible(const std::array<Vec4, 6>& planes, Vec3 c, float r) {
  for (const Vec4& p : planes)
    if (glm::dot(Vec3(p), c) + p.w < -r) return false;
  return true;
}

}  // namespace

size_t Renderer::BatchKeyHash::operator()(const BatchKey& k) const {
  size_t h = std::hash<uint64_t>()(k.mesh);
  h ^= std::hash<const void*>()(k.material) + 0x9e3779b97f4a7c15ULL + (h << 6) + (h >> 2);
  return h ^ (static_cast<size_t>(k.subMesh) << 3) ^ k.use;
}

std::filesystem::path Renderer::AssetFolder() {
  // A variable that is set but empty counts as unset.
  if (const char* dir = std::getenv("STEELFRONT_ASSET_DIR"); dir && *dir) return dir;
  return FontLibrary::DefaultFolder().parent_path();
}

Renderer::Renderer(const std::filesystem::path& dataFolder)
    : meshProgram_("mesh", MeshSource(shaders::kMeshVertex, false),
                   MeshSource(shaders::kMeshFragment, false)),
      shadowedMeshProgram_("shadowed mesh", MeshSource(shaders::kMeshVertex, true),
                           MeshSource(shaders::kMeshFragment, true)),
      depthProgram_("depth", shaders::kDepthVertex, shaders::kDepthFragment),
      effectProgram_("effect", shaders::kEffectVertex, shaders::kEffectFragment),
      textures_(dataFolder / "textures"),
      ui_(dataFolder / "sprites") {
  glGenBuffers(1, &instanceBuffer_);
  glGenVertexArrays(1, &effectVao_);
  glGenBuffers(1, &effectBuffer_);
  // The vertex array remembers these attribute pointers and their buffer, so DrawEffects only has
  // to bind it and refill the buffer.
  glBindVertexArray(effectVao_);
  glBindBuffer(GL_ARRAY_BUFFER, effectBuffer_);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(EffectVertex),
                        reinterpret_cast<void*>(offsetof(EffectVertex, position)));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 4, GL_FLOAT, GL_FALSE, sizeof(EffectVertex),
                        reinterpret_cast<void*>(offsetof(EffectVertex, color)));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 3, GL_FLOAT, GL_FALSE, sizeof(EffectVertex),
                        reinterpret_cast<void*>(offsetof(EffectVertex, uvSoft)));
  glBindVertexArray(0);
}

Renderer::~Renderer() {
  glDeleteBuffers(1, &instanceBuffer_);
  glDeleteBuffers(1, &effectBuffer_);
  glDeleteVertexArrays(1, &effectVao_);
}

void Renderer::Render(World& world, const RenderView& view, int width, int height) {
  Graphics& graphics = world.Get<Graphics>();
  const QualityPreset& quality =
      graphics.quality().ForLevel(world.Get<QualitySettings>().currentLevel());
  const RenderSettings& settings = graphics.settings();
  target_.Ensure(width, height, quality.msaaSamples);
  // Uses the target's own size after Ensure, not the arguments.
  const float aspect = static_cast<float>(target_.width()) / static_cast<float>(target_.height());
  const Mat4 viewProj = view.Projection(aspect) * view.View();

  const DirectionalLight* sun = graphics.sun();
  // Without a sun the fixed direction merely keeps the vector valid; the colour is black, so it
  // adds no light.
  sunDir_ = sun ? glm::normalize(sun->direction()) : glm::normalize(Vec3(0.3f, -1, 0.4f));
  sunColor_ = sun ? Linear(Vec3(sun->color)) * sun->intensity : Vec3(0);
  ambient_ = Linear(Vec3(settings.ambientColor));
  fogColor_ = Linear(Vec3(settings.skyColor));
  fog_ = Vec3(settings.fogStart, settings.fogEnd, settings.fog ? 1 : 0);
  shadowsOn_ = quality.shadows && quality.shadowMapSize > 0 && sun && sun->shadows;
  if (shadowsOn_) {
    shadowMap_.Ensure(quality.shadowMapSize);
    // Must come before Collect, which reads the fitted centre and radius to choose the casters.
    shadowMap_.Fit(view, aspect, sunDir_, kShadowDistance);
  }

  // Collect sorts by depth along this direction, so both are set first.
  viewEye_ = view.position;
  viewForward_ = view.forward();
  Collect(world, viewProj, shadowsOn_);
  UploadInstances();
  if (shadowsOn_) DrawShadows();

  target_.Bind();
  const Color sky = settings.skyColor;
  glClearColor(sky.r, sky.g, sky.b, 1);
  glClearDepthf(1);
  // glClear obeys the depth mask, so with writes off the old depth would remain.
  glDepthMask(GL_TRUE);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LESS);
  DrawMeshes(viewProj, view, false);

  effects_.Build(graphics, view, world.clock().time());
  effectProgram_.Use();
  // Uniforms stay with their program, so these survive the switch to the mesh program below;
  // DrawEffects only needs to select this one again.
  effectProgram_.Set("uViewProj", viewProj);
  effectProgram_.Set("uEye", view.position);
  effectProgram_.Set("uFogColor", fogColor_);
  effectProgram_.Set("uFog", fog_);
  // The depth test stays on while depth writes go off: solid objects still hide blended surfaces,
  // but blended surfaces don't cut holes in each other.
  glEnable(GL_BLEND);
  glDepthMask(GL_FALSE);
  glDisable(GL_CULL_FACE);
  DrawMeshes(viewProj, view, true);
  DrawEffects(effects_.alpha(), false);
  DrawEffects(effects_.additive(), true);
  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);
  stats_.effectTriangles =
      static_cast<int>((effects_.alpha().size() + effects_.additive().size()) / 3);
  stats_.shadows = shadowsOn_;
  ui_.Draw(world, target_.width(), target_.height());
  stats_.interfaceTriangles = ui_.triangles();

  // About every ten seconds at 60 frames a second. Only batches without instances are erased, so
  // the pointers in the two draw lists stay valid.
  if (++frames_ % 600 == 0) {
    meshes_.DropUnused();
    std::erase_if(batches_, [](const auto& entry) { return entry.second.instances.empty(); });
  }
}

void Renderer::Collect(World& world, const Mat4& viewProj, bool shadows) {
  // Batches are emptied, not removed, which keeps their storage and sequence numbers for this
  // frame.
  for (auto& [key, b] : batches_) b.instances.clear();
  const auto planes = FrustumPlanes(viewProj);
  const Vec3 shadowCentre = shadowMap_.centre();
  const float shadowRadius = shadowMap_.radius();
  world.Get<Graphics>().meshRenderers().ForEach([&](const MeshRenderer& r) {
    const MeshRef& mesh = r.mesh();
    if (!mesh || r.materials().empty()) return;
    const Mat4& m = r.transform().localToWorldMatrix();
    const Bounds& bounds = mesh->bounds();
    const Vec3 centre = Vec3(m * Vec4(bounds.center(), 1));
    // The largest axis scale keeps the sphere big enough under uneven scaling: extents of length 3
    // scaled by (1, 2, 1) give radius 6.
    const float scale =
        std::max({glm::length(Vec3(m[0])), glm::length(Vec3(m[1])), glm::length(Vec3(m[2]))});
    const float radius = glm::length(bounds.extents()) * scale;
    const bool seen = SphereVisible(planes, centre, radius);
    // Something outside the view can still throw a shadow into it, so casters are chosen by
    // distance from the shadow area and not by the frustum.
    const bool casts =
        shadows && r.castShadows && Distance(centre, shadowCentre) < shadowRadius * 2 + radius;
    if (!seen && !casts) return;
    // The use is part of the batch key, so instances that only cast never share a draw call with
    // visible ones.
    const Use use = !seen ? kCastOnly : (casts ? kDrawAndCast : kDrawOnly);
    for (uint32_t s = 0; s < mesh->subMeshes().size(); ++s) {
      const Material* material = r.MaterialFor(s);
      if (!material || mesh->subMeshes()[s].indexCount == 0) continue;
      auto [it, added] = batches_.try_emplace(BatchKey{mesh->id(), material, s, use});
      Batch& b = it->second;
      // Numbered once when first made, which gives the sorts below a tie-breaker that doesn't
      // depend on the map's order.
      if (added) b.sequence = nextBatch_++;
      // The first instance of the frame fills the batch in again, because an idle batch has given
      // up its mesh.
      if (b.instances.empty()) {
        b.mesh = mesh;
        b.material = material;
        b.subMesh = s;
        b.use = use;
      }
      b.instances.push_back(m);
    }
  });
  opaque_.clear();
  transparent_.clear();
  const Vec3 eye = viewEye_, forward = viewForward_;
  for (auto& [key, b] : batches_) {
    if (b.instances.empty()) {
      // Kept for the frames to come; its material may be gone, so it is never read while empty.
      b.mesh.reset();
      continue;
    }
    const bool opaque = b.material->blend == BlendMode::Opaque;
    // Near first for opaque (hidden pixels fail the depth test early), far first for blended.
    std::sort(b.instances.begin(), b.instances.end(), [&](const Mat4& x, const Mat4& y) {
      // Column 3 of the matrix is the object's position, and its dot product with the view
      // direction is the depth. With the eye at the origin looking along z, an object at z = 5 has
      // depth 5.
      const float dx = glm::dot(Vec3(x[3]) - eye, forward),
                  dy = glm::dot(Vec3(y[3]) - eye, forward);
      return opaque ? dx < dy : dx > dy;
    });
    // After the sort the front instance is the nearest one in an opaque batch and the farthest in
    // a blended one.
    b.depth = glm::dot(Vec3(b.instances.front()[3]) - eye, forward);
    (opaque ? opaque_ : transparent_).push_back(&b);
  }
  // Crowds before single large objects: the ground then fails the depth test under them.
  std::sort(opaque_.begin(), opaque_.end(), [](const Batch* x, const Batch* y) {
    if (x->instances.size() != y->instances.size())
      return x->instances.size() > y->instances.size();
    return x->sequence < y->sequence;
  });
  // Far batches first, so nearer blended surfaces cover them; ties in a fixed order.
  std::sort(transparent_.begin(), transparent_.end(), [](const Batch* x, const Batch* y) {
    if (x->depth != y->depth) return x->depth > y->depth;
    return x->sequence < y->sequence;
  });
}

void Renderer::UploadInstances() {
  instanceData_.clear();
  stats_.batches = 0;
  stats_.instances = 0;
  for (auto* list : {&opaque_, &transparent_})
    for (Batch* b : *list) {
      // Offsets count matrices, not bytes: batches of 3 and 2 instances start at 0 and 3.
      b->offset = instanceData_.size();
      instanceData_.insert(instanceData_.end(), b->instances.begin(), b->instances.end());
      // Batches that only cast are uploaded too but left out of the statistics.
      if (b->use != kCastOnly) {
        ++stats_.batches;
        stats_.instances += static_cast<int>(b->instances.size());
      }
    }
  glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instanceData_.size() * sizeof(Mat4)),
               instanceData_.data(), GL_STREAM_DRAW);
}

void Renderer::DrawBatch(const Batch& b) {
  const GpuMesh& gpu = meshes_.Get(b.mesh);
  glBindVertexArray(gpu.vao);
  glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
  // A mat4 attribute takes four locations, one per column. They are pointed at this batch's part
  // of the shared buffer before each draw, since OpenGL ES 3.0 has no base instance. With 64-byte
  // matrices, offset 3 and column 2 start at byte 224.
  for (int c = 0; c < 4; ++c)
    glVertexAttribPointer(
        static_cast<GLuint>(shaders::kModel + c), 4, GL_FLOAT, GL_FALSE, sizeof(Mat4),
        reinterpret_cast<void*>(b.offset * sizeof(Mat4) + static_cast<size_t>(c) * sizeof(Vec4)));
  const SubMesh& sub = gpu.subMeshes[b.subMesh];
  // The index argument is a byte offset into the bound index buffer, so firstIndex 30 becomes 120.
  glDrawElementsInstanced(
      GL_TRIANGLES, static_cast<GLsizei>(sub.indexCount), GL_UNSIGNED_INT,
      reinterpret_cast<void*>(static_cast<size_t>(sub.firstIndex) * sizeof(uint32_t)),
      static_cast<GLsizei>(b.instances.size()));
}

void Renderer::DrawShadows() {
  shadowMap_.BeginPass();
  glEnable(GL_DEPTH_TEST);
  glDepthMask(GL_TRUE);
  glDisable(GL_CULL_FACE);  // thin parts cast from both sides
  glEnable(GL_POLYGON_OFFSET_FILL);
  // Pushes the stored depth slightly away from the light, so that lit surfaces don't shadow
  // themselves through rounding.
  glPolygonOffset(1.5f, 2.0f);
  depthProgram_.Use();
  depthProgram_.Set("uLightViewProj", shadowMap_.viewProj());
  // Only the opaque list is walked, so blended materials cast no shadow.
  for (const Batch* b : opaque_)
    if (b->use != kDrawOnly) DrawBatch(*b);
  glDisable(GL_POLYGON_OFFSET_FILL);
}

// The program must already be in use. The sampler numbers 1 and 0 match the texture units
// DrawMeshes binds.
void Renderer::SetSceneUniforms(ShaderProgram& p, const RenderView& view) {
  p.Set("uSunDir", sunDir_);
  p.Set("uSunColor", sunColor_);
  p.Set("uAmbient", ambient_);
  p.Set("uEye", view.position);
  p.Set("uFogColor", fogColor_);
  p.Set("uFog", fog_);
  p.Set("uShadowMap", 1);
  p.Set("uTexture", 0);
  p.Set("uLightViewProj", shadowMap_.viewProj());
  // One texel's width in texture coordinates, 1/2048 for a 2048 map; 0 while no map has been made.
  p.Set("uShadowTexel",
        shadowMap_.size() > 0 ? 1.0f / static_cast<float>(shadowMap_.size()) : 0.0f);
}

void Renderer::DrawMeshes(const Mat4& viewProj, const RenderView& view, bool transparent) {
  const auto& list = transparent ? transparent_ : opaque_;
  if (list.empty()) return;
  ShaderProgram& program = shadowsOn_ ? shadowedMeshProgram_ : meshProgram_;
  program.Use();
  program.Set("uViewProj", viewProj);
  SetSceneUniforms(program, view);
  glActiveTexture(GL_TEXTURE1);
  glBindTexture(GL_TEXTURE_2D, shadowsOn_ ? shadowMap_.texture() : 0);
  // Leaves unit 0 active, so the texture bound for each batch below doesn't replace the shadow map
  // on unit 1.
  glActiveTexture(GL_TEXTURE0);
  // Blended meshes skip this and show both sides, as Render has turned culling off by then.
  if (!transparent) {
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    glFrontFace(GL_CW);  // clockwise seen from outside, in our left-handed frame
  }
  for (const Batch* b : list) {
    if (b->use == kCastOnly) continue;
    const Material& m = *b->material;
    if (transparent)
      m.blend == BlendMode::Additive ? glBlendFunc(GL_SRC_ALPHA, GL_ONE)
                                     : glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    // Only the colour is made linear; alpha is a blend weight and stays as it is.
    program.Set("uColor", Vec4(Linear(Vec3(m.color)), m.color.a));
    program.Set("uEmission", Linear(m.emission));
    program.Set("uLit", m.lit ? 1 : 0);
    program.Set("uGrain", m.grain);
    const GLuint texture = m.texture.empty() ? 0 : textures_.Get(m.texture);
    program.Set("uTextured", texture ? 1 : 0);
    glBindTexture(GL_TEXTURE_2D, texture);
    DrawBatch(*b);
  }
  glDisable(GL_CULL_FACE);
}

void Renderer::DrawEffects(const std::vector<EffectVertex>& vertices, bool additive) {
  if (vertices.empty()) return;
  // The blended meshes may have left another program in use.
  effectProgram_.Use();
  additive ? glBlendFunc(GL_SRC_ALPHA, GL_ONE) : glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  glBindVertexArray(effectVao_);
  glBindBuffer(GL_ARRAY_BUFFER, effectBuffer_);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(EffectVertex)),
               vertices.data(), GL_STREAM_DRAW);
  glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(vertices.size()));
  glBindVertexArray(0);
}

}  // namespace sf
