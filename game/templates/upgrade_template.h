#pragma once
#include <filesystem>
#include <string>

#include "engine/scene/world.h"
#include "game/content/up_prise_data.h"

namespace sf {

class CanvasGroup;
class ScreenLayout;
class UpgradePanel;

namespace upgrade_scene {

// The upgrade records read from the content folder, for the window built from them.
struct UpgradeContent : Subsystem {
  explicit UpgradeContent(World&) {}
  UpPriseData priseData;
};

// Reads the price growth strictly; false, with `error` naming file and field, for bad data.
bool LoadContent(World& world, const std::filesystem::path& contentFolder, std::string* error);

// The upgrade window's contents on its card: the tabs, the three bars with their buttons
// and level sliders, and the tier panel; `panel` gets its window, tabs and price growth.
// The card is placed clear of the upgrade view's tank.
void BuildUpgradeWindow(CanvasGroup& window, GameObject& card, UpgradePanel& panel,
                        ScreenLayout& layout);

}  // namespace upgrade_scene
}  // namespace sf
