/*
 * Swaps the active scene for another from the build list. LoadScene only notes the index;
 * LoadSceneNow tears down the old scene with its queued destroys, builds the new one with hooks
 * held back, and then announces it.
 */
#include "engine/core/check.h"
#include "engine/core/log.h"
#include "engine/scene/world.h"

namespace sf {

void World::SetBuildList(std::vector<SceneDef> scenes) { buildList_ = std::move(scenes); }

void World::LoadScene(int buildIndex) {
  if (buildIndex < 0 || buildIndex >= static_cast<int>(buildList_.size())) {
    Log::Error("No scene at build index {}", buildIndex);
    return;
  }
  // A later request replaces an earlier one still waiting; a bad index leaves it in place.
  pendingScene_ = buildIndex;
}

void World::UnloadScene(Scene& scene) {
  onSceneUnloading.Raise(scene);
  while (!scene.roots_.empty()) DestroyNow(*scene.roots_.front());
  // Destroy hooks run above may have queued more work, which is finished while the old Scene still
  // exists.
  ProcessDestroys();
}

void World::LoadSceneNow(int buildIndex) {
  if (buildIndex < 0 || buildIndex >= static_cast<int>(buildList_.size())) {
    Log::Error("No scene at build index {}", buildIndex);
    return;
  }
  Running running(this);
  UnloadScene(*activeScene_);
  const SceneDef& def = buildList_[buildIndex];
  activeScene_ = std::make_unique<Scene>(def.name, buildIndex, projectContainer_.get(), *this);
  Scene& scene = *activeScene_;
  BeginConstruction(&scene.container());
  try {
    def.build(*this, scene);
  } catch (const std::exception& e) {
    SF_CHECK(false, "Scene \"{}\" failed to build: {}", def.name, e.what());
  }
  EndConstruction();
  onSceneLoaded.Raise(scene);
}

}  // namespace sf
