#pragma once
#include <cstdint>
#include <string>

#include "engine/core/math.h"
#include "engine/scene/world.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/economy/tier_upgrade_data.h"
#include "game/save/tier_stats.h"

namespace sf {

class UpgradePanel;

// One tier's button in the upgrade window: locked, for sale, bought (a tap chooses the tier),
// or the tier in use (a tap opens its tab). Whether it is bought is stored under Key().
class TierButton : public Component {
 public:
  static constexpr const char* KEY_PREFIX = "TierButton_";
  static std::string KeyOf(const TierUpgradeData& data) { return KEY_PREFIX + data.tierFileName; }

  WeakRef<GameObject> unlockedState, priseState, lockedStated;  // the three looks
  WeakRef<GameObject> selectedMark;  // over the bought look while its tier is in use
  WeakRef<CanvasGroup> panel;        // the tab it opens
  WeakRef<Text> priseText;
  TierUpgradeData upgradeData;
  Vec4 locked{1}, prise{1}, unlocked{1};  // the button image's colour per state
  bool isFirstTier = false;               // starts Unlocked

  TierButtonState CurrentState() const { return currentState; }
  std::string Key() const { return KeyOf(upgradeData); }
  int32_t Number() const { return upgradeData.tier; }
  // Clickable, and for sale when it was locked.
  void UnlockButton();
  // Bought from now on, and stored so; the tier in use stays Selected.
  void SetBought();

  void Awake() override;
  void Start() override;

 private:
  void OnClick();
  void Buy();
  void OpenPanel();
  void OnTierChanged(int tierIndex);
  void ApplyState(TierButtonState state);

  WeakRef<UpgradePanel> upgradePanel;
  WeakRef<Button> button;
  TierButtonState currentState = TierButtonState::Locked;
  TierStats tierStats;
};

}  // namespace sf
