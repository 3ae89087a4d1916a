#pragma once
#include <cstdint>
#include <vector>

#include "engine/camera/virtual_camera.h"
#include "engine/scene/world.h"

namespace sf {

// Chooses the live virtual camera: the base view, the upgrade view or the far-from-home
// follow view. Going back returns through the views in the order they were left, so that
// leaving the upgrade view after a follow phase still finds the base view behind it.
class CameraManager : public Singleton<CameraManager> {
 public:
  enum class CameraTypes : int32_t { BASE = 0, UPGRADE = 1, FOLLOW = 2 };

  void Awake() override;
  void Start() override;

  CameraTypes CurrentCamera() const { return currentCamera; }
  // The view that going back would make live (the current one when there is none).
  CameraTypes PreviousCamera() const { return history_.empty() ? currentCamera : history_.back(); }
  void ChangeCamera(CameraTypes cameraType);
  void ChangeCameraToPrevoius();

  std::vector<WeakRef<VirtualCamera>> cameras;  // indexed by CameraTypes

 private:
  void ApplyPriorities();

  CameraTypes currentCamera = CameraTypes::BASE;
  std::vector<CameraTypes> history_;  // views left, most recent last, each at most once
};

const char* CameraTypeName(CameraManager::CameraTypes type);

}  // namespace sf
