#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/event.h"
#include "engine/core/object.h"
#include "engine/routine/task.h"
#include "engine/scene/world.h"
#include "game/content/up_prise_data.h"
#include "game/player/player_data.h"
#include "game/player/player_stats.h"
#include "game/save/upgrade_stats.h"

namespace sf {

class CanvasGroup;
class PlayerController;
class SwapTierPanel;

// The upgrade window's controller: the three stored directions, their prices and levels,
// the vehicle's upgraded numbers, the tier unlock, and the window's camera and game state.
// Its window is UpgradeWindow; the bars sell the levels.
class UpgradePanel : public Singleton<UpgradePanel> {
 public:
  static constexpr const char* HEALTH_SAVE_KEY = "HEALTH_SAVE.json";
  static constexpr const char* DAMAGE_SAVE_KEY = "DAMAGE_SAVE.json";
  static constexpr const char* SPEED_SAVE_KEY = "SPEED_SAVE.json";
  static constexpr const char* MAX_TIER = "maxTier";
  static constexpr const char* CURRENT_TIER = "currentTier";
  static constexpr int32_t TOP_TIER = 5;
  static constexpr int LOAD_ANNOUNCE_MS = 500;  // real time after loading

  PlayerController* player = nullptr;  // filled by the wiring; its tuning gives the start stats
  WeakRef<CanvasGroup> window;
  std::vector<WeakRef<CanvasGroup>> panels;  // the window's tabs
  WeakRef<SwapTierPanel> swapTierPanel;
  PlayerData playerData;  // start values of playerStats; the player's tuning when there is one
  UpPriseData priseData;
  UpgradeStats healthStats = UpgradeStats::StartValues(UpgradeType::Health);
  UpgradeStats damageStats = UpgradeStats::StartValues(UpgradeType::Damage);
  UpgradeStats speedStats = UpgradeStats::StartValues(UpgradeType::Speed);
  PlayerStats playerStats;

  // Tier number ("currentTier") and level: after an upgrade of that direction and at load.
  // The damage level is announced less one.
  Event<int, int> OnDamageLevelChanged;
  Event<int, int> OnSpeedLevelChanged;
  Event<int, int> OnHPLevelChanged;
  Event<int> OnDamageChanged;   // damagePoint, after a damage upgrade
  Event<int> OnHpChanged;       // healthPoint, after a health upgrade and at load
  Event<float> OnSpeedChanged;  // speedPoint, after a speed upgrade and at load
  Event<int> OnTierChanged;     // tier index (number - 1), at level start and on a tier change
  Event<> WindowOpened;
  Event<int> OnPanelOpened;  // tab index, once OpenPanel has shown it
  Event<> WindowClosed;      // the game screen comes back

  bool IsOpened() const { return isOpened; }
  // The chosen tier number, 1 to 5.
  int32_t Tier() const;

  // One level of that direction; the caller has already been paid.
  void TryUpgrade(UpgradeType upgradeType);
  // Unlocks the next tier once all three directions are complete in this one.
  void UpgradeTier();
  // Switches to tier number `tier`: every direction starts again at level 1, prices stay.
  void ChangeTier(int32_t tier);
  // Tells the tier panel to unlock that tier's button, for 2 <= tier <= 5.
  void UnlockTierButtons(int32_t tier);
  void OpenUpgradeMenu();
  void CloseUpgradeMenu();
  // Shows only tab `index`.
  void OpenPanel(int index);
  void CloseAllPanels();
  // The mean of the three prices, rounded down.
  int32_t GetMiddlePrise() const;
  // The price of that direction, 0 for anything else.
  int32_t CheckPrise(UpgradeType type) const;
  UpgradeStats GetStatsForUI(UpgradeType type) const;

  void Awake() override;
  void Start() override;
  void Members(MemberTable& t) override;

 private:
  void Load();
  Task<void> AnnounceLoaded();
  // One level up of a record: its price, level and tier points; stored under `saveKey`.
  void UpgradeStep(UpgradeStats& stats, const char* saveKey);
  void SavePlayerStats() const;

  bool isOpened = false;
};

}  // namespace sf
