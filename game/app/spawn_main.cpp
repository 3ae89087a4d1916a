#include "game/app/spawn_main.h"

#include "engine/inject/container.h"
#include "engine/inject/member_table.h"
#include "engine/scene/world.h"
#include "game/save/stored_prefs.h"

namespace sf {

void SpawnMain::Members(MemberTable& t) { t.Inject("diContainer", &SpawnMain::diContainer); }

void SpawnMain::Awake() {
  const bool firstRun = StoredPrefs::GetInt(CURRENT_LEVEL_KEY, 0) == 0;
  // Through the container, so that what they create gets its injected fields first.
  const auto create = [this](const std::string& name) {
    if (diContainer)
      diContainer->Instantiate(name, nullptr, Vec3(0), kIdentity);
    else
      world().Instantiate(name, nullptr, Vec3(0), kIdentity);
  };
  create(firstRun ? tutorialUI : UI);
  create(firstRun ? tutorialManager : manager);
}

}  // namespace sf
