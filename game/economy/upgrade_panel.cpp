/*
 * Holds the upgrade progress of health, damage and speed, and tells the rest of the game about it
 * through events. Awake loads the records and schedules a delayed announcement; Start hooks up the
 * vehicle, closes the window and announces the tier. An upgrade changes its direction's record and
 * the player's numbers, saves both and only then raises the events. Tier numbers run from 1 in
 * storage, while OnTierChanged carries an index from 0.
 */
#include "game/economy/upgrade_panel.h"

#include "engine/inject/member_table.h"
#include "engine/ui/canvas_group.h"
#include "game/camera/camera_manager.h"
#include "game/economy/price_growth.h"
#include "game/economy/swap_tier_panel.h"
#include "game/level/game_state_handler.h"
#include "game/player/player_controller.h"
#include "game/player/player_live.h"
#include "game/save/saver.h"
#include "game/save/stored_prefs.h"

namespace sf {
namespace {
constexpr int32_t FIRST_PRISE_FACTOR = 10;  // the second purchase costs ten times the first
constexpr int32_t HEALTH_PERCENT = 10;
constexpr int32_t DAMAGE_PERCENT = 5;
constexpr float SPEED_PERCENT = 1.5f;

// A record that can't be loaded gives the direction's start values, so a first run needs no
// special case.
UpgradeStats LoadStats(const char* saveKey, UpgradeType type) {
  return Saver::LoadRecord<UpgradeStats>(saveKey).value_or(UpgradeStats::StartValues(type));
}
}  // namespace

void UpgradePanel::Members(MemberTable& t) { t.Inject("player", &UpgradePanel::player); }

void UpgradePanel::Awake() {
  Singleton<UpgradePanel>::Awake();
  if (player) playerData = player->playerData;
  Load();
}

void UpgradePanel::Load() {
  damageStats = LoadStats(DAMAGE_SAVE_KEY, UpgradeType::Damage);
  healthStats = LoadStats(HEALTH_SAVE_KEY, UpgradeType::Health);
  speedStats = LoadStats(SPEED_SAVE_KEY, UpgradeType::Speed);
  if (auto saved = Saver::LoadRecord<PlayerStats>(PlayerStats::SAVE_NAME))
    playerStats = *saved;
  else
    playerStats = {playerData.movementSpeed, playerData.healthPoint, 0};
  // The levels are announced later rather than here, since Awake runs before listeners that
  // subscribe in their Start.
  StartTask(AnnounceLoaded());
}

Task<void> UpgradePanel::AnnounceLoaded() {
  co_await Delay(LOAD_ANNOUNCE_MS);
  // At level 1 this sends 0, so the body shows no damage part, whereas health and speed at level 1
  // show one part each.
  OnDamageLevelChanged.Raise(Tier(), damageStats.level - 1);
  OnSpeedLevelChanged.Raise(Tier(), speedStats.level);
  OnHPLevelChanged.Raise(Tier(), healthStats.level);
  OnSpeedChanged.Raise(playerStats.speedPoint);
  OnHpChanged.Raise(playerStats.healthPoint);
}

void UpgradePanel::Start() {
  if (player) {
    // The vehicle takes its new speed, and its current body the new full health; a destroyed
    // body stays destroyed (only the bonus life brings it back).
    OnSpeedChanged.Subscribe(*player, [p = player](float speed) { p->SetMovementSpeed(speed); });
    OnHpChanged.Subscribe(*player, [p = player](int full) {
      PlayerLive* live = p->GetPlayerLive();
      if (live && !live->IsDead()) live->SetFullHealth(full);
    });
  }
  // Closing also raises WindowClosed and sets the Game state, so the level starts from the same
  // state as after a visit to the window.
  CloseUpgradeMenu();
  UnlockTierButtons(StoredPrefs::GetInt(MAX_TIER, 1));
  OnTierChanged.Raise(Tier() - 1);
}

int32_t UpgradePanel::Tier() const { return StoredPrefs::GetInt(CURRENT_TIER, 1); }

void UpgradePanel::UpgradeStep(UpgradeStats& stats, const char* saveKey) {
  stats.subLevel += 1;
  // Reads upgradesCount before it is raised below. A first price of 100 becomes 1000; later
  // purchases add priseData.upAmount percent. The product is formed in 64 bits, since 300,000,000
  // times ten exceeds an int32_t.
  stats.prise = stats.upgradesCount == 0 ? SaturatedInt(int64_t{stats.prise} * FIRST_PRISE_FACTOR)
                                         : RaisedByPercent(stats.prise, priseData.upAmount);
  stats.level += 1;
  // subLevel falls back to 0 below the top level; the step that reaches maxLevel leaves its point
  // standing.
  if (stats.level < stats.maxLevel) stats.subLevel = 0;
  stats.pointToTier += 1;
  stats.upgradesCount += 1;
  Saver::Save(stats, saveKey);
}

void UpgradePanel::SavePlayerStats() const { Saver::Save(playerStats, PlayerStats::SAVE_NAME); }

void UpgradePanel::TryUpgrade(UpgradeType upgradeType) {
  switch (upgradeType) {
    case UpgradeType::Health:
      UpgradeStep(healthStats, HEALTH_SAVE_KEY);
      // The percentage applies to the current value, so upgrades compound, and they carry over
      // into the next tier because ChangeTier leaves playerStats alone.
      playerStats.healthPoint = RaisedByPercent(playerStats.healthPoint, HEALTH_PERCENT);
      SavePlayerStats();
      OnHPLevelChanged.Raise(Tier(), healthStats.level);
      OnHpChanged.Raise(playerStats.healthPoint);
      break;
    case UpgradeType::Damage:
      UpgradeStep(damageStats, DAMAGE_SAVE_KEY);
      playerStats.damagePoint = RaisedByPercent(playerStats.damagePoint, DAMAGE_PERCENT);
      SavePlayerStats();
      OnDamageLevelChanged.Raise(Tier(), damageStats.level - 1);
      OnDamageChanged.Raise(playerStats.damagePoint);
      break;
    case UpgradeType::Speed:
      UpgradeStep(speedStats, SPEED_SAVE_KEY);
      // A speed of 10 becomes 10.15, then about 10.30.
      playerStats.speedPoint += playerStats.speedPoint * SPEED_PERCENT / 100;
      SavePlayerStats();
      OnSpeedLevelChanged.Raise(Tier(), speedStats.level);
      OnSpeedChanged.Raise(playerStats.speedPoint);
      break;
  }
}

void UpgradePanel::UpgradeTier() {
  // ChangeTier sets the points to 1, so a later tier takes three damage upgrades and two each of
  // health and speed. The points are not spent here.
  if (damageStats.pointToTier < 4 || healthStats.pointToTier < 3 || speedStats.pointToTier < 3)
    return;
  int32_t maxTier = StoredPrefs::GetInt(MAX_TIER, 1);
  if (maxTier < TOP_TIER) maxTier += 1;
  StoredPrefs::SetInt(MAX_TIER, maxTier);
  UnlockTierButtons(maxTier);
}

// upgradesCount and prise are kept, so the tenfold price step does not come back in a new tier.
// The records are reset and saved before the event, so listeners that read them find level 1.
void UpgradePanel::ChangeTier(int32_t tier) {
  const std::pair<UpgradeStats*, const char*> records[] = {{&damageStats, DAMAGE_SAVE_KEY},
                                                           {&healthStats, HEALTH_SAVE_KEY},
                                                           {&speedStats, SPEED_SAVE_KEY}};
  for (const auto& [stats, saveKey] : records) {
    stats->level = 1;
    stats->subLevel = 0;
    stats->pointToTier = 1;
    Saver::Save(*stats, saveKey);
  }
  // Listeners should use the index they are given: Tier() returns the former number until the next
  // line stores the new one.
  OnTierChanged.Raise(tier - 1);
  StoredPrefs::SetInt(CURRENT_TIER, tier);
}

void UpgradePanel::UnlockTierButtons(int32_t tier) {
  // Tier 1 needs no unlocking, so the default stored maximum of 1 ends here at level start.
  if (tier < 2 || tier > TOP_TIER) return;
  if (SwapTierPanel* tiers = swapTierPanel.Get()) tiers->UnlockButton(tier);
}

void UpgradePanel::OpenUpgradeMenu() {
  if (CanvasGroup* w = window.Get()) w->SetShown(true);
  isOpened = true;
  if (CameraManager* cameras = CameraManager::Instance())
    cameras->ChangeCamera(CameraManager::CameraTypes::UPGRADE);
  WindowOpened.Raise();
  if (GameStateHandler* state = GameStateHandler::Instance())
    state->ChangeState(GameState::OnUpgrade);
}

void UpgradePanel::CloseUpgradeMenu() {
  // Raised first, so listeners still find IsOpened() true and the window not yet hidden.
  WindowClosed.Raise();
  if (CanvasGroup* w = window.Get()) w->SetShown(false);
  isOpened = false;
  if (CameraManager* cameras = CameraManager::Instance()) cameras->ChangeCameraToPrevoius();
  if (GameStateHandler* state = GameStateHandler::Instance()) state->ChangeState(GameState::Game);
}

void UpgradePanel::OpenPanel(int index) {
  // An index that matches no tab, such as -1, hides them all, and the event is still raised with
  // it.
  for (size_t i = 0; i < panels.size(); ++i)
    if (CanvasGroup* tab = panels[i].Get()) tab->SetShown(static_cast<int>(i) == index);
  OnPanelOpened.Raise(index);
}

void UpgradePanel::CloseAllPanels() {
  for (const WeakRef<CanvasGroup>& panel : panels)
    if (CanvasGroup* tab = panel.Get()) tab->SetShown(false);
}

int32_t UpgradePanel::GetMiddlePrise() const {
  // The first operand widens the whole sum to 64 bits, so three large prices can't overflow.
  // Prices of 100, 200 and 301 give 200.
  return static_cast<int32_t>((int64_t{healthStats.prise} + speedStats.prise + damageStats.prise) /
                              3);
}

int32_t UpgradePanel::CheckPrise(UpgradeType type) const {
  switch (type) {
    case UpgradeType::Health:
      return healthStats.prise;
    case UpgradeType::Damage:
      return damageStats.prise;
    case UpgradeType::Speed:
      return speedStats.prise;
  }
  return 0;
}

UpgradeStats UpgradePanel::GetStatsForUI(UpgradeType type) const {
  if (type == UpgradeType::Health) return healthStats;
  if (type == UpgradeType::Speed) return speedStats;
  // Damage is also the answer for a value outside the three directions, unlike CheckPrise, which
  // gives 0.
  return damageStats;
}

}  // namespace sf
