#pragma once
#include <filesystem>
#include <map>
#include <memory>
#include <string>

#include "engine/scene/world.h"
#include "game/combat/npc_data.h"
#include "game/content/barrack_data.h"
#include "game/content/level_layout.h"

namespace sf {

class BarracksBuilder;

// What the barracks of every level are built from, read once from the content folder: each
// kind's tuning (barracks/<kind>.json) and the data of the unit it first produces.
class BarrackKinds : public Subsystem {
 public:
  struct Kind {
    BarrackData data;
    std::shared_ptr<const NPCData> unit;
  };

  explicit BarrackKinds(World&) {}
  // False with `error` naming the file and field at fault.
  bool Load(const std::filesystem::path& contentDir, std::string* error);
  // The kind of that name; Load has checked every name a level may use.
  const Kind& Get(const std::string& kind) const { return kinds_.at(kind); }

 private:
  std::map<std::string, Kind> kinds_;
};

// A build spot and the barrack it builds: the building (its models and upgrade spot with
// price), the standing slots and the production, all under `group`.
BarracksBuilder& BuildBarrack(GameObject& group, const LayoutBuildSpot& place);

}  // namespace sf
