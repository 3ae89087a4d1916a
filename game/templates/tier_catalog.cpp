/*
 * Reads the numbered tier records in order and checks each against its file number and the records
 * accepted before it. Faults from all the files are gathered, so one failed load reports on each
 * bad file. The stored list is replaced only when no file has a fault; a failed load leaves the
 * earlier list as it was.
 */
#include "game/templates/tier_catalog.h"

#include <fmt/format.h>

#include <set>

#include "game/content/data_record.h"
#include "game/economy/tier_button.h"
#include "game/save/saver.h"

namespace sf {
namespace {
// The first field that reads well but cannot work for tier number `number`, or "".
std::string Fault(const TierUpgradeData& data, int number, const std::set<std::string>& names) {
  if (data.tier != number) return fmt::format("field \"tier\" must be {}", number);
  if (data.tierFileName.empty()) return "field \"tierFileName\" is empty";
  if (const char* why = Saver::UnsafeNameReason(TierButton::KeyOf(data)))
    return fmt::format("field \"tierFileName\" cannot name a save file: {}", why);
  if (names.count(data.tierFileName))
    return fmt::format("field \"tierFileName\" repeats \"{}\"", data.tierFileName);
  return "";
}
}  // namespace

bool TierCatalog::Load(const std::filesystem::path& contentDir, std::string* error) {
  std::vector<TierUpgradeData> tiers;
  std::set<std::string> names;
  std::string faults;
  for (int number = 1; number <= TIER_COUNT; ++number) {
    const auto file = contentDir / "tiers" / fmt::format("tier_{}.json", number);
    std::string why;
    auto data = LoadDataRecord<TierUpgradeData>(file, &why);
    if (data) why = Fault(*data, number, names);
    if (!why.empty()) {
      AddFaultLines(&faults, data ? file.string() + ": " + why : why);
      continue;
    }
    // Only records without a fault get here, so a name shared with a faulty record is not reported
    // until that record is mended.
    names.insert(data->tierFileName);
    tiers.push_back(std::move(*data));
  }
  if (!faults.empty()) {
    if (error) *error = faults;
    return false;
  }
  tiers_ = std::move(tiers);
  return true;
}

}  // namespace sf
