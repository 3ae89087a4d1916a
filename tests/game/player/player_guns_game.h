#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/pool/object_pools.h"
#include "game/combat/base_bot_ai.h"
#include "game/combat/tank_gun.h"
#include "game/combat/target_tracker.h"
#include "game/content/unit_names.h"
#include "game/player/player_controller.h"
#include "game/player/player_weapon.h"
#include "game/player/player_weapon_handler.h"
#include "game/player/tower_rotater.h"
#include "tests/game/combat/army_stand_ins.h"
#include "tests/game/game_harness.h"

namespace sf::testing {

// A shot of one of the player's guns as it left: which gun, when (real seconds) and where.
struct ShotSeen {
  int gun;
  double time;
  Vec3 at;
};

// Logs every take of the projectile it sits on.
struct ShotClock : Component {
  std::vector<ShotSeen>* log = nullptr;
  int gun = 0;
  void OnEnable() override {
    if (log) log->push_back({gun, time().unscaledTime(), transform().position()});
  }
};

// The game on the first fixture level, with a guard group far off so that the run goes on,
// and the player's turret and guns at hand. Frames of 1/64 s make half a second 32 frames.
class PlayerGunsGame {
 public:
  static constexpr double FRAME = 1.0 / 64;

  explicit PlayerGunsGame(GameOptions options = {}) : h(std::move(options)) {
    h.options().frameDt = FRAME;
    h.BootToGame();
    GuardGroup(h.world());
    player = h.world().FindObjectOfType<PlayerController>();
    EXPECT_NE(player, nullptr);
    if (!player) return;
    turret = player->GetComponentInChildren<TowerRotater>(true);
    handler = player->GetComponentInChildren<PlayerWeaponHandler>(true);
    EXPECT_TRUE(turret && handler);
    if (!handler) return;
    for (const auto& gun : handler->weapons) guns.push_back(gun.Get());
    tracker = TargetTracker::Instance();
  }

  // An enemy soldier of the real template at `offset` from the turret, on the ground, tough
  // enough to outlast the test unless it says otherwise.
  BaseBotAI& Enemy(Vec3 offset, int health = 1000000) {
    const Vec3 at = turret->transform().position() + offset;
    GameObject* go =
        h.world().Instantiate(unit_names::ENEMY_SOLDIER, nullptr, {at.x, 0, at.z}, kIdentity);
    EXPECT_NE(go, nullptr);
    h.Frames(1);
    auto& unit = *go->GetComponent<BaseBotAI>();
    unit.live()->SetHealth(health);
    return unit;
  }

  // Gun `gun` fires into a pool of its own that logs its shots, with this cooldown.
  void Count(TankGun& weapon, int gun, float cooldown) {
    const std::string pool = "Counted Shot " + std::to_string(gun);
    if (!h.world().templates().Contains(pool)) {
      const Template* shot = h.world().templates().Find(weapon.WeaponData()->pool);
      ASSERT_NE(shot, nullptr);
      h.world().templates().Register(pool, [this, gun, build = shot->build](GameObject& root) {
        build(root);
        auto& clock = root.AddComponent<ShotClock>();
        clock.log = &shots;
        clock.gun = gun;
      });
      h.world().FindObjectOfType<ObjectPools>()->AddPool(pool, pool, 0);
    }
    auto data = std::make_shared<TankWeaponData>(*weapon.WeaponData());
    data->pool = pool;
    data->attackCooldown = cooldown;
    weapon.weaponData = data;
  }
  std::vector<double> TimesOf(int gun) const {
    std::vector<double> times;
    for (const ShotSeen& s : shots)
      if (s.gun == gun) times.push_back(s.time);
    return times;
  }
  double Now() { return h.world().clock().unscaledTime(); }

  std::vector<ShotSeen> shots;  // before the game: its pools point here
  GameHarness h;
  PlayerController* player = nullptr;
  TowerRotater* turret = nullptr;
  PlayerWeaponHandler* handler = nullptr;
  std::vector<PlayerWeapon*> guns;
  TargetTracker* tracker = nullptr;
};

}  // namespace sf::testing
