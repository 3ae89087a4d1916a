#pragma once
#include <filesystem>
#include <string>
#include <vector>

#include "engine/scene/world.h"
#include "game/economy/tier_upgrade_data.h"

namespace sf {

// The five tier records, by tier index, read strictly from "tiers/tier_1.json" to
// "tiers/tier_5.json" under the content folder.
class TierCatalog : public Subsystem {
 public:
  static constexpr int TIER_COUNT = 5;

  explicit TierCatalog(World&) {}
  // False with one line per fault in `error`, each naming the file and the field.
  bool Load(const std::filesystem::path& contentDir, std::string* error);
  const std::vector<TierUpgradeData>& tiers() const { return tiers_; }

 private:
  std::vector<TierUpgradeData> tiers_;
};

}  // namespace sf
