#pragma once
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

class CoinWallet;
class UpgradePanel;

// One tier's button in the upgrade window: locked, for sale, or bought (then it opens the
// tier's tab). Its state is stored under Key().
class TierButton : public Component {
 public:
  static constexpr const char* KEY_PREFIX = "TierButton_";
  static std::string KeyOf(const TierUpgradeData& data) { return KEY_PREFIX + data.tierFileName; }

  WeakRef<GameObject> unlockedState, priseState, lockedStated;  // the three looks
  WeakRef<CanvasGroup> panel;                                   // the tab it opens
  WeakRef<Text> priseText;
  TierUpgradeData upgradeData;
  Vec4 locked{1}, prise{1}, unlocked{1};  // the button image's colour per state
  bool isFirstTier = false;               // starts Unlocked

  TierButtonState CurrentState() const { return currentState; }
  std::string Key() const { return KeyOf(upgradeData); }
  // Clickable, and for sale when it was locked.
  void UnlockButton();

  void Awake() override;
  void Start() override;

 private:
  void OnClick();
  void Buy();
  void OpenPanel();
  void ApplyState(TierButtonState state);

  WeakRef<UpgradePanel> upgradePanel;
  WeakRef<CoinWallet> coinWallet;
  WeakRef<Button> button;
  TierButtonState currentState = TierButtonState::Locked;
  TierStats tierStats;
};

}  // namespace sf
