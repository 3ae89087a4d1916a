#pragma once

namespace sf {

class GameObject;
class UpgradePanel;

// The upgrade window's tier parts on its card: the row of tier buttons and the tier offer
// with its buy button, wired to the panel.
void BuildTierPanel(GameObject& card, UpgradePanel& panel);

}  // namespace sf
