#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/graphics/mesh_renderer.h"
#include "engine/graphics/primitives.h"
#include "engine/nav/nav_agent.h"
#include "engine/pool/object_pools.h"
#include "game/combat/base_bot_ai.h"
#include "game/combat/live.h"
#include "game/combat/stats_handler.h"
#include "game/economy/barracks_builder.h"
#include "game/economy/coin_wallet.h"
#include "game/economy/rifleman_barrack_upgrader.h"
#include "game/economy/unit_factory.h"
#include "game/economy/unit_position_handler.h"
#include "game/player/player_controller.h"
#include "game/support/support_mesh_swapper.h"
#include "game/templates/barrack_template.h"
#include "tests/game/combat/army_stand_ins.h"
#include "tests/game/game_harness.h"

namespace sf::testing {

// The second fixture level, kept from being won by a far enemy group, with barracks built
// where the test wants them, producing stand-in soldiers ("Test Soldier", whose body model
// follows its barrack) and tanks ("Test Tank 1" to "Test Tank 6") from pools of their own.
class BarrackGame {
 public:
  static constexpr float COOLDOWN = 1;
  static inline const std::vector<std::string> TANKS = {
      "Test Tank 1", "Test Tank 2", "Test Tank 3", "Test Tank 4", "Test Tank 5", "Test Tank 6"};
  static inline const MeshRef MESHES[] = {
      std::make_shared<const Mesh>(PrimitiveMesh(PrimitiveType::Capsule)),
      std::make_shared<const Mesh>(PrimitiveMesh(PrimitiveType::Cylinder)),
      std::make_shared<const Mesh>(PrimitiveMesh(PrimitiveType::Box))};

  BarrackGame() {
    h.options().level = 2;
    h.BootToGame();
    AddStandIns();
  }
  // A new process on the same data.
  void Restart() {
    h.Restart();
    AddStandIns();
  }

  // A barrack of `kind` named `name`, standing: paid in full by a stop of the player.
  BarracksBuilder& Barrack(const std::string& kind, const std::string& name,
                           Vec3 at = {0, 0, -20}) {
    GameObject& group = h.world().CreateObject("TestBarracks");
    BarracksBuilder& spot = BuildBarrack(group, {name, 0, {at.x, at.y, at.z}, kind, COOLDOWN});
    UnitFactory& factory = Factory(spot);
    if (kind == TANK_BARRACK)
      factory.pool = TANKS;
    else
      factory.pool = {"Test Soldier"};
    if (!spot.IsBuilded()) {
      spot.OnPlayerStay(Player());
      h.Frames(1);
    }
    return spot;
  }
  static UnitFactory& Factory(BarracksBuilder& spot) {
    return *spot.GetComponentInParent<UnitFactory>();
  }
  static BarrackUpgrader& Upgrader(BarracksBuilder& spot) { return *Factory(spot).upgrader.Get(); }
  static UnitPositionHandler& Slots(BarracksBuilder& spot) {
    return *Factory(spot).positionHandler.Get();
  }
  PlayerController& Player() { return *h.world().FindObjectOfType<PlayerController>(); }
  CoinWallet& Wallet() { return *CoinWallet::Instance(); }

  // Stands on the upgrade spot with plenty of coins until `upgrades` more levels are paid.
  void Upgrade(BarrackUpgrader& upgrader, int upgrades) {
    Wallet().AddCoinToStorage(1'000'000);
    for (int i = 0; i < upgrades; ++i) {
      const int32_t level = upgrader.GetBarrackStats().level;
      upgrader.OnPlayerStay(Player());
      ASSERT_TRUE(h.StepUntil([&] { return upgrader.GetBarrackStats().level > level; }, 30));
      upgrader.OnPlayerExit();
    }
  }

  GameHarness h;

 private:
  void AddStandIns() {
    ObjectPools& pools = *h.world().FindObjectOfType<ObjectPools>();
    RegisterUnit("Test Soldier", true);
    pools.AddPool("Test Soldier", "Test Soldier", 0);
    for (const std::string& tank : TANKS) {
      RegisterUnit(tank, false);
      pools.AddPool(tank, tank, 0);
    }
    StandInGroup(h.world(), "Far Group", {0, 0, 35}, 1);
  }
  void RegisterUnit(const std::string& name, bool soldier) {
    h.world().templates().Register(name, [soldier](GameObject& go) {
      go.AddComponent<Live>().fractionSide = FractionSide::Friend;
      go.AddComponent<StatsHandler>();
      go.AddComponent<NavAgent>();
      auto data = std::make_shared<NPCData>();
      data->healthPoints = 100;
      data->movementSpeed = 3;
      go.AddComponent<BaseRangeAI>().botData = data;
      if (!soldier) return;
      GameObject& torso = go.world().CreateObject("Torso", &go.transform());
      auto& swapper = go.AddComponent<SupportMeshSwapper>();
      swapper.meshRenderer = &torso.AddComponent<MeshRenderer>();
      swapper.meshes.assign(std::begin(MESHES), std::end(MESHES));
    });
  }
};

}  // namespace sf::testing
