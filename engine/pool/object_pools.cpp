/*
 * Hands out reusable objects by pool name and builds new ones from the pool's template when none
 * are waiting. A pool holds weak references to its waiting objects only, so a taken object is
 * untracked until Return puts it back. Objects are activated last when taken and deactivated first
 * when returned.
 */
#include "engine/pool/object_pools.h"

#include "engine/core/log.h"

namespace sf {

void ObjectPools::AddPool(std::string name, std::string templateName, int prewarm) {
  if (!world().templates().Contains(templateName)) {
    Log::Error("Pool \"{}\": unknown template \"{}\"", name, templateName);
    return;
  }
  // Adding a name again keeps the waiting objects, replaces the template for later growth and
  // prewarms that many more.
  Pool& pool = pools_[name];
  pool.templateName = std::move(templateName);
  for (int i = 0; i < prewarm; ++i)
    if (GameObject* go = Grow(pool)) pool.free.emplace_back(go);
}

GameObject* ObjectPools::Grow(Pool& pool) {
  const Template* t = world().templates().Find(pool.templateName);
  if (!t) return nullptr;
  // Built under an inactive holder so that a pooled object wakes only when first taken.
  if (!staging_) {
    staging_ = &world().CreateObject("staging", &transform());
    staging_->SetActive(false);
  }
  GameObject& go =
      world().Instantiate(*t, &staging_->transform(), transform().position(), kIdentity);
  // Switched off itself before it leaves the inactive holder, or the move could activate it.
  go.SetActive(false);
  go.transform().SetParent(&transform(), false);
  ++pool.total;
  return &go;
}

GameObject* ObjectPools::Acquire(std::string_view name) {
  auto it = pools_.find(name);
  if (it == pools_.end()) {
    Log::Error("Unknown pool \"{}\"", name);
    return nullptr;
  }
  Pool& pool = it->second;
  while (!pool.free.empty()) {
    GameObject* go = pool.free.back().Get();  // one destroyed meanwhile is skipped
    pool.free.pop_back();
    if (go) return go;
  }
  return Grow(pool);
}

GameObject* ObjectPools::Take(std::string_view name) {
  GameObject* go = Acquire(name);
  if (go) go->SetActive(true);
  return go;
}

GameObject* ObjectPools::Take(std::string_view name, Vec3 position, Quat rotation) {
  GameObject* go = Acquire(name);
  if (!go) return nullptr;
  // Placed while still inactive, so code that runs on activation sees the final position.
  go->transform().SetPositionAndRotation(position, rotation);
  go->SetActive(true);
  return go;
}

void ObjectPools::Return(std::string_view name, GameObject& object) {
  auto it = pools_.find(name);
  if (it == pools_.end()) {
    Log::Error("Unknown pool \"{}\"", name);
    return;
  }
  object.SetActive(false);
  if (object.transform().parent() != &transform())
    object.transform().SetParent(&transform(), false);
  for (auto& ref : it->second.free)
    if (ref.Get() == &object) return;  // returned twice
  it->second.free.emplace_back(&object);
}

size_t ObjectPools::availableCount(std::string_view name) const {
  auto it = pools_.find(name);
  return it == pools_.end() ? 0 : it->second.free.size();
}

size_t ObjectPools::totalCount(std::string_view name) const {
  // Grow alone changes the total, so it still counts objects that were destroyed.
  auto it = pools_.find(name);
  return it == pools_.end() ? 0 : it->second.total;
}

}  // namespace sf
