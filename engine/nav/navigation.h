#pragma once
#include <filesystem>
#include <memory>
#include <optional>

#include "engine/nav/nav_mesh.h"
#include "engine/scene/world.h"

namespace sf {

class Crowd;
class NavAgent;

// The world's navigation: the mesh of the loaded level and every enabled NavAgent, which
// it moves in FramePhase::Navigation.
class Navigation : public Subsystem {
 public:
  explicit Navigation(World& world);
  ~Navigation() override;

  // The mesh agents walk on (null: none). Agents are placed on the new mesh afresh and
  // lose their paths.
  void SetMesh(std::unique_ptr<NavMesh> mesh);
  // Loads the mesh baked for this geometry from bakeFolder, or builds and bakes it. False,
  // with the reason logged, when the geometry gives no mesh (the old mesh is dropped).
  bool LoadLevel(const NavGeometry& geometry, const NavMeshSettings& settings,
                 const std::filesystem::path& bakeFolder);
  const NavMesh* mesh() const { return mesh_.get(); }

  // Agents farther from the main camera steer among their neighbours at a lower rate.
  float fullRateDistance = 40;  // metres

  std::optional<Vec3> NearestPoint(Vec3 p, float maxDistance = 5) const;
  size_t agentCount() const;

 private:
  friend class NavAgent;

  World& world_;
  std::unique_ptr<NavMesh> mesh_;
  std::unique_ptr<Crowd> crowd_;
};

}  // namespace sf
