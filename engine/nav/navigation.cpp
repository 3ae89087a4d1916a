/*
 * Owns the level's mesh and the crowd that walks on it, and updates the crowd from a hook in the
 * navigation phase. LoadLevel goes through the mesh cache and ends in SetMesh whether it worked or
 * not.
 */
#include "engine/nav/navigation.h"

#include <chrono>

#include "engine/camera/camera.h"
#include "engine/camera/cameras.h"
#include "engine/core/log.h"
#include "engine/nav/crowd.h"
#include "engine/nav/nav_mesh_cache.h"

namespace sf {

Navigation::Navigation(World& world) : world_(world), crowd_(std::make_unique<Crowd>(*this)) {
  world.AddPhaseHook(FramePhase::Navigation, [this] {
    const auto* cameras = world_.TryGet<Cameras>();
    const Camera* camera = cameras ? cameras->Main() : nullptr;
    // The zero is only a filler: without a main camera the crowd is passed null instead of this
    // position.
    const Vec3 eye = camera ? camera->transform().position() : Vec3(0);
    crowd_->Update(world_.clock().deltaTime(), camera ? &eye : nullptr, fullRateDistance);
  });
}

// Defined here because deleting through the unique_ptr needs Crowd to be a complete type.
Navigation::~Navigation() = default;

void Navigation::SetMesh(std::unique_ptr<NavMesh> mesh) {
  // The crowd switches over before the assignment below destroys the old mesh; in the other order
  // it would briefly hold a dangling pointer.
  crowd_->SetMesh(mesh.get());
  mesh_ = std::move(mesh);
}

bool Navigation::LoadLevel(const NavGeometry& geometry, const NavMeshSettings& settings,
                           const std::filesystem::path& bakeFolder) {
  const auto began = std::chrono::steady_clock::now();
  NavMeshLoad load = LoadOrBuildNavMesh(geometry, settings, bakeFolder);
  const double ms =
      std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - began).count();
  if (!load.mesh) {
    Log::Error("Navigation mesh not built: {}", load.error);
    SetMesh(nullptr);
    return false;
  }
  Log::Info("Navigation mesh {}: {} polygons in {:.1f} ms", load.fromCache ? "loaded" : "built",
            load.mesh->polygonCount(), ms);
  SetMesh(std::move(load.mesh));
  return true;
}

std::optional<Vec3> Navigation::NearestPoint(Vec3 p, float maxDistance) const {
  if (!mesh_) return std::nullopt;
  return mesh_->NearestPoint(p, maxDistance);
}

size_t Navigation::agentCount() const { return crowd_->size(); }

}  // namespace sf
