/*
 * Builds barracks in a running game and checks the units they produce: which slot each takes,
 * which pool it comes from, and how its stats and model follow the barrack's level. The usual path
 * is to get a barrack, upgrade it, send the army away to free the slots and let some cooldowns
 * pass. New units are then read from the end of the shared roster of bots on the base. The last
 * test only inspects how two unbuilt barracks are set up.
 */
#include "game/economy/unit_factory.h"

#include <gtest/gtest.h>

#include <vector>

#include "game/combat/bot_state_provider.h"
#include "game/content/unit_names.h"
#include "game/level/game_state_handler.h"
#include "tests/game/economy/barrack_game.h"

namespace sf {
namespace {

using testing::BarrackGame;

struct UnitFactoryTest : ::testing::Test {
  BarrackGame game;

  BotStateProvider& Roster() { return *BotStateProvider::Instance(); }
  // The army leaves for an enemy group far away, emptying the base.
  void ArmyLeaves() { GameStateHandler::Instance()->ChangeState(GameState::Attack); }
  // The units produced from now on, in order, as they reach the roster.
  std::vector<BaseBotAI*> ProduceFor(double seconds) {
    // New units join at the end of the roster, so those past the old size are the ones just made.
    // No unit may leave the base during the wait, or the indexes would shift.
    const size_t before = Roster().BotsOnBase().size();
    game.h.Seconds(seconds);
    std::vector<BaseBotAI*> made;
    for (size_t i = before; i < Roster().BotsOnBase().size(); ++i)
      made.push_back(Roster().BotsOnBase()[i].Get());
    return made;
  }
  // Positions() lists every slot, taken or free, while PositionsCount() counts the free ones only;
  // a slot's place can therefore be read after a unit has claimed it.
  static Vec3 SlotAt(BarracksBuilder& spot, size_t i) {
    return BarrackGame::Slots(spot).Positions()[i]->transform().position();
  }
};

TEST_F(UnitFactoryTest, FillsTheHighestFreeSlotFirstAndRefillsAfterTheArmyLeaves) {
  BarracksBuilder& spot = game.Barrack(RIFLEMAN_BARRACK, "Production");
  game.Upgrade(BarrackGame::Upgrader(spot), 2);  // three slots
  ProduceFor(BarrackGame::COOLDOWN * 3);         // whatever came while upgrading
  // Start from an empty base: the army leaves with what stands there.
  ArmyLeaves();
  EXPECT_TRUE(Roster().BotsOnBase().empty());
  EXPECT_EQ(BarrackGame::Slots(spot).PositionsCount(), 3);

  // Five cooldowns for three slots leave two in which nothing may appear; the extra 0.1 s keeps a
  // unit due right at the end inside the wait.
  const std::vector<BaseBotAI*> made = ProduceFor(BarrackGame::COOLDOWN * 5 + 0.1);
  ASSERT_EQ(made.size(), 3u);  // one per cooldown, then nothing with every slot taken
  for (size_t i = 0; i < made.size(); ++i) {
    // Slots fill from the highest index down: units 0, 1 and 2 go to slots 2, 1 and 0.
    EXPECT_EQ(made[i]->Target(), SlotAt(spot, 2 - i)) << i;
    // Walked there from the door and stands.
    EXPECT_EQ(made[i]->States(), CharacterStates::Idle) << i;
    EXPECT_LT(glm::distance(made[i]->transform().position(), made[i]->Target()), 0.3f) << i;
  }
  EXPECT_EQ(BarrackGame::Slots(spot).PositionsCount(), 0);

  ArmyLeaves();
  EXPECT_EQ(BarrackGame::Slots(spot).PositionsCount(), 3);
  const std::vector<BaseBotAI*> again = ProduceFor(BarrackGame::COOLDOWN * 2 + 0.1);
  ASSERT_FALSE(again.empty());
  EXPECT_EQ(again[0]->Target(), SlotAt(spot, 2));
}

TEST_F(UnitFactoryTest, ABarrackStandingAtLevelLoadProducesAndRefillsAfterTheArmyLeaves) {
  // Searches the world on each call, because the restart below replaces the barrack and a pointer
  // kept from before it would be stale.
  auto levelSpot = [&] {
    for (BarracksBuilder* spot : game.h.world().FindObjectsOfType<BarracksBuilder>())
      if (spot->barrackName == "Fixture2_Rifles") return spot;
    return static_cast<BarracksBuilder*>(nullptr);
  };
  ASSERT_NE(levelSpot(), nullptr);
  game.Wallet().AddCoinToStorage(30);
  levelSpot()->OnPlayerStay(game.Player());
  ASSERT_TRUE(game.h.StepUntil([&] { return levelSpot()->IsBuilded(); }, 5));
  // The barrack was built in the earlier session, so now it stands from level load on, which is
  // the case tested here.
  game.Restart();
  BarracksBuilder& spot = *levelSpot();
  UnitPositionHandler& slots = BarrackGame::Slots(spot);
  // The barrack has a single slot, so a count of 0 means that it is taken.
  ASSERT_TRUE(game.h.StepUntil([&] { return slots.PositionsCount() == 0; }, 3));
  EXPECT_EQ(Roster().BotsOnBase().size(), 1u);  // the army's own soldier
  ArmyLeaves();
  EXPECT_EQ(slots.PositionsCount(), 1);
}

TEST_F(UnitFactoryTest, TanksComeFromThePoolOfTheBarracksLevelAndTheSixthFromLevelSeven) {
  BarracksBuilder& spot = game.Barrack(TANK_BARRACK, "Tanks");
  UnitFactory& factory = BarrackGame::Factory(spot);
  ASSERT_NE(dynamic_cast<TankFactory*>(&factory), nullptr);
  std::vector<std::string> pools;
  for (int level = 1; level <= 8; ++level) {
    EXPECT_EQ(BarrackGame::Upgrader(spot).GetBarrackStats().level, level);
    pools.push_back(factory.CurrentPool());
    // No upgrade follows level 8, the last one recorded: eight levels take seven upgrades.
    if (level < 8) game.Upgrade(BarrackGame::Upgrader(spot), 1);
  }
  std::vector<std::string> expected(BarrackGame::TANKS.begin(), BarrackGame::TANKS.end());
  // Levels 1 to 6 each have their own pool, and levels 7 and 8 stay on the sixth, which makes
  // eight entries for eight levels.
  expected.insert(expected.end(), {BarrackGame::TANKS[5], BarrackGame::TANKS[5]});
  EXPECT_EQ(pools, expected);
  ObjectPools& objectPools = *game.h.world().FindObjectOfType<ObjectPools>();
  // Kept to compare with later: a larger total shows that units are really taken from this pool,
  // not just that CurrentPool names it.
  const size_t sixth = objectPools.totalCount(BarrackGame::TANKS[5]);
  ArmyLeaves();  // frees every slot
  ASSERT_FALSE(ProduceFor(BarrackGame::COOLDOWN * 2 + 0.1).empty());
  EXPECT_GT(objectPools.totalCount(BarrackGame::TANKS[5]), sixth);
}

TEST_F(UnitFactoryTest, UnitsGetTheirBarracksStatsAndNewOnesAtEachUpgrade) {
  BarracksBuilder& spot = game.Barrack(TANK_BARRACK, "Stats");
  const std::vector<BaseBotAI*> made = ProduceFor(BarrackGame::COOLDOWN + 0.1);
  ASSERT_EQ(made.size(), 1u);
  BaseBotAI& tank = *made[0];
  EXPECT_EQ(tank.live()->Health(), 300);  // the fixture tank's data seeds the barrack
  EXPECT_FLOAT_EQ(tank.Agent()->speed, 3);
  // Hurt before the upgrade, so that healing can be told from a higher maximum: keeping the damage
  // would give 360 - 150 = 210.
  tank.live()->GetDamage(150);
  game.Upgrade(BarrackGame::Upgrader(spot), 1);
  EXPECT_EQ(tank.live()->Health(), 360);  // +20 %, and whole again
  // Speed rises by 5 %: 3 * 1.05 = 3.15.
  EXPECT_FLOAT_EQ(tank.Agent()->speed, 3.15f);
}

TEST_F(UnitFactoryTest, ASoldiersBodyFollowsItsBarrackAlsoAfterItsPool) {
  BarracksBuilder& spot = game.Barrack(RIFLEMAN_BARRACK, "Bodies");
  BarrackUpgrader& upgrader = BarrackGame::Upgrader(spot);
  const std::vector<BaseBotAI*> made = ProduceFor(BarrackGame::COOLDOWN + 0.1);
  ASSERT_EQ(made.size(), 1u);
  GameObject& soldier = made[0]->gameObject();
  // Reads the mesh from the soldier on each call, so one lambda serves for every stage below.
  auto body = [&] { return soldier.GetComponent<SupportMeshSwapper>()->meshRenderer->mesh(); };
  EXPECT_EQ(body(), BarrackGame::MESHES[0]);
  game.Upgrade(upgrader, 1);
  EXPECT_EQ(body(), BarrackGame::MESHES[1]);

  // Back in its pool it misses the next model; taken again, it wears the barrack's.
  game.h.world().FindObjectOfType<ObjectPools>()->Return("Test Soldier", soldier);
  // The barrack is now at level 3, while the soldier in the pool keeps the level 2 model.
  upgrader.Upgrade();
  EXPECT_EQ(body(), BarrackGame::MESHES[1]);
  ArmyLeaves();
  const std::vector<BaseBotAI*> again = ProduceFor(BarrackGame::COOLDOWN * 2 + 0.1);
  ASSERT_FALSE(again.empty());
  // It must be the same object, or the right model could simply belong to a newly made soldier.
  EXPECT_EQ(&again[0]->gameObject(), &soldier);
  EXPECT_EQ(body(), BarrackGame::MESHES[2]);
}

TEST_F(UnitFactoryTest, TheLevelsBarracksProduceFromTheArmysPools) {
  GameObject& group = game.h.world().CreateObject("Barracks");
  // The last number becomes the factory's cooldown, 3 for the tanks below; the name also forms the
  // stats file name, Rifles_BarrackStats.
  BarracksBuilder& rifles = BuildBarrack(group, {"Rifles", 50, {0, 0, 0}, RIFLEMAN_BARRACK, 2});
  BarracksBuilder& tanks = BuildBarrack(group, {"Armour", 50, {20, 0, 0}, TANK_BARRACK, 3});
  EXPECT_EQ(BarrackGame::Factory(rifles).pool,
            (std::vector<std::string>{unit_names::ARMY_SOLDIER}));
  EXPECT_EQ(BarrackGame::Factory(tanks).pool,
            std::vector<std::string>(std::begin(unit_names::ARMY_TANKS),
                                     std::end(unit_names::ARMY_TANKS)));
  EXPECT_FLOAT_EQ(BarrackGame::Factory(tanks).cooldown, 3);
  // The cast tells the two kinds of upgrader apart: it succeeds for the rifles and gives null for
  // the tanks.
  EXPECT_NE(dynamic_cast<RiflemanBarrackUpgrader*>(&BarrackGame::Upgrader(rifles)), nullptr);
  EXPECT_EQ(dynamic_cast<RiflemanBarrackUpgrader*>(&BarrackGame::Upgrader(tanks)), nullptr);
  EXPECT_EQ(BarrackGame::Slots(tanks).Positions().size(), 3u);  // the kind's slot count
  EXPECT_EQ(BarrackGame::Upgrader(rifles).barrackData.fileName, "Rifles_BarrackStats");
  // Unbuilt: no building, no slots, and so no upgrade spot to pay on.
  EXPECT_FALSE(BarrackGame::Upgrader(rifles).gameObject().activeInHierarchy());
  EXPECT_FALSE(BarrackGame::Slots(rifles).gameObject().activeInHierarchy());
}

}  // namespace
}  // namespace sf
