#pragma once
#include <filesystem>
#include <memory>
#include <unordered_map>
#include <vector>

#include "client/effect_geometry.h"
#include "client/frame_target.h"
#include "client/gpu_mesh_cache.h"
#include "client/render_view.h"
#include "client/shader_program.h"
#include "client/shadow_map.h"
#include "client/texture_cache.h"
#include "client/ui_renderer.h"

namespace sf {

class World;
struct Material;

struct RenderStats {
  int batches = 0;
  int instances = 0;
  int effectTriangles = 0;
  int interfaceTriangles = 0;
  bool shadows = false;
};

// Draws a world's graphics into its own frame target with the game's look: flat-shaded
// lit meshes, instanced per mesh and material, the sun's shadow on quality levels that
// have it, fog into the sky colour, then lines, trails and particles, and the interface on
// top. Images come from the textures and sprites folders under dataFolder. Needs a current
// OpenGL ES 3 context for its whole life.
class Renderer {
 public:
  explicit Renderer(const std::filesystem::path& dataFolder = AssetFolder());
  // The folder the textures and sprites come from: $STEELFRONT_ASSET_DIR, else the source
  // tree's data folder.
  static std::filesystem::path AssetFolder();
  ~Renderer();
  Renderer(const Renderer&) = delete;
  Renderer& operator=(const Renderer&) = delete;

  void Render(World& world, const RenderView& view, int width, int height);
  FrameTarget& target() { return target_; }
  const RenderStats& stats() const { return stats_; }

 private:
  enum Use : uint8_t { kDrawAndCast, kDrawOnly, kCastOnly };
  struct BatchKey {
    uint64_t mesh;
    const Material* material;
    uint32_t subMesh;
    Use use;
    bool operator==(const BatchKey&) const = default;
  };
  struct BatchKeyHash {
    size_t operator()(const BatchKey& k) const;
  };
  struct Batch {
    MeshRef mesh;
    const Material* material = nullptr;
    uint32_t subMesh = 0;
    Use use = kDrawAndCast;
    std::vector<Mat4> instances;  // this frame's; kept empty between uses
    size_t offset = 0;            // into the frame's instance buffer, in matrices
    uint64_t sequence = 0;        // creation order: breaks ties in the draw order
    float depth = 0;  // of its farthest instance (blended) or nearest (opaque) along the view
  };

  void Collect(World& world, const Mat4& viewProj, bool shadows);
  void UploadInstances();
  void DrawBatch(const Batch& b);
  void DrawShadows();
  void DrawMeshes(const Mat4& viewProj, const RenderView& view, bool transparent);
  void DrawEffects(const std::vector<EffectVertex>& vertices, bool additive);
  void SetSceneUniforms(ShaderProgram& p, const RenderView& view);

  ShaderProgram meshProgram_;
  ShaderProgram shadowedMeshProgram_;
  ShaderProgram depthProgram_;
  ShaderProgram effectProgram_;
  GpuMeshCache meshes_;
  TextureCache textures_;
  FrameTarget target_;
  ShadowMap shadowMap_;
  EffectGeometry effects_;
  UiRenderer ui_;
  std::unordered_map<BatchKey, Batch, BatchKeyHash> batches_;
  std::vector<Batch*> opaque_, transparent_;
  uint64_t nextBatch_ = 0;
  std::vector<Mat4> instanceData_;
  GLuint instanceBuffer_ = 0;
  GLuint effectVao_ = 0, effectBuffer_ = 0;
  RenderStats stats_;
  int frames_ = 0;
  // Per-frame scene values, linear colour.
  Vec3 sunDir_{0, -1, 0}, sunColor_{0}, ambient_{0}, fogColor_{0}, fog_{0};
  bool shadowsOn_ = false;
  Vec3 viewEye_{0}, viewForward_{0, 0, 1};
};

}  // namespace sf
