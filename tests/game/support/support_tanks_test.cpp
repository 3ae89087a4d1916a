/*
 * Follows the support tanks called in by SupportManager through their life: parachute drop,
 * driving, fighting, and removal by helicopter when their time is up or they are destroyed. Call
 * and CallOne drop a squad, Land waits for the tank to reach the Move state, and Engage gives it
 * an enemy and waits for Attack. The tests then compare positions, states, pool counts and log
 * entries with the expected times. The current level number sets the squad's size, so it has to be
 * set before a call.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/nav/nav_agent.h"
#include "engine/pool/object_pools.h"
#include "engine/scene/game_object.h"
#include "engine/storage/file_io.h"
#include "game/app/data_check.h"
#include "game/combat/base_entity.h"
#include "game/combat/base_weapon.h"
#include "game/combat/live.h"
#include "game/combat/material_swapper.h"
#include "game/combat/weapon_manager.h"
#include "game/core/pause_manager.h"
#include "game/level/levels_manager.h"
#include "game/player/player_controller.h"
#include "game/support/reward_support_tank.h"
#include "game/support/support_manager.h"
#include "game/support/support_tank_group.h"
#include "game/support/transport_helicopter.h"
#include "game/templates/support_templates.h"
#include "tests/game/combat/army_stand_ins.h"
#include "tests/game/fixture_content.h"
#include "tests/game/game_harness.h"

namespace sf::testing {
namespace {

constexpr const char* EVACUATE = "Start Evacuate Tank";

// Counts the tank's shots and when they came, firing nothing.
struct ShotProbe : BaseWeapon {
  // Records the call in place of creating a projectile, so timing can be checked without shots
  // that hit or kill anything.
  void Shoot(FractionSide side, const std::string& pool, Vec3, int damage) override {
    times.push_back(time().time());
    lastSide = side;
    lastPool = pool;
    lastDamage = damage;
  }
  std::vector<double> times;
  // Starts as the side the tank does not pass, so the later check for Enemy cannot succeed unless
  // Shoot was called.
  FractionSide lastSide = FractionSide::Friend;
  std::string lastPool;
  int lastDamage = 0;
};

class SupportTanksTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Options are read during the boot, so the level has to be chosen before BootToGame.
    h.options().level = 2;  // a fixture level without groups of its own
    h.BootToGame();
    manager = h.world().FindObjectOfType<SupportManager>();
    player = h.world().FindObjectOfType<PlayerController>();
    pools = h.world().FindObjectOfType<ObjectPools>();
    ASSERT_TRUE(manager && player && pools);
    GuardGroup(h.world());  // keeps the level from being won
  }
  Vec3 PlayerAt() { return player->transform().position(); }
  // Calls a squad and returns its active tanks.
  std::vector<RewardSupportTank*> Call() {
    manager->CallSupport();
    std::vector<SupportTankGroup*> squads = h.world().FindObjectsOfType<SupportTankGroup>();
    std::vector<RewardSupportTank*> active;
    // Takes the last squad found as the one just called, because earlier squads stay in the world.
    // Tanks beyond the level's number exist but are inactive, and are left out.
    for (const auto& tank : squads.back()->tanks)
      if (tank && tank->gameObject().activeSelf()) active.push_back(tank.Get());
    return active;
  }
  RewardSupportTank& CallOne() {
    // Expects a squad of one, so callers set the level to 1 first.
    std::vector<RewardSupportTank*> tanks = Call();
    EXPECT_EQ(tanks.size(), 1u);
    return *tanks.front();
  }
  static UnitState State(RewardSupportTank& tank) { return tank.Machine()->unitState; }
  bool Land(RewardSupportTank& tank) {
    // A tank leaves Falling for Move on touching down, so the change of state marks the landing.
    // The result is false if that takes more than 5 s.
    return h.StepUntil([&] { return State(tank) == UnitState::Move; }, 5);
  }
  ShotProbe& Probe(RewardSupportTank& tank) {
    auto& probe = tank.gameObject().AddComponent<ShotProbe>();
    // Replaces the whole gun list, so each shot the tank fires from now on goes to the probe and
    // none to its own weapons.
    tank.GetComponent<WeaponManager>()->guns = {&probe};
    return probe;
  }
  // An enemy in the tank's sight that the player's guns cannot bring down, and the moment it
  // is seen.
  double Engage(RewardSupportTank& tank) {
    EnemyGroup& near =
        StandInGroup(h.world(), "Near", tank.transform().position() + Vec3(0, 0, 6), 1);
    h.Frames(1);  // after the unit's start, which sets its health from its data
    // The health is far above what the guns can take off during a test, so the tank keeps its
    // target and stays in Attack.
    near.Enemies()[0]->GetComponent<Live>()->SetHealth(1000000);
    EXPECT_TRUE(h.StepUntil([&] { return State(tank) == UnitState::Attack; }, 2));
    return h.world().clock().time();
  }
  size_t FreeHelicopters() { return pools->availableCount(support_scene::HELICOPTER_POOL); }

  GameHarness h;
  SupportManager* manager = nullptr;
  PlayerController* player = nullptr;
  ObjectPools* pools = nullptr;
};

TEST_F(SupportTanksTest, ASquadDropsOneTankPerLevelUpToItsSizeFiftyMetresAboveThePlayer) {
  constexpr int ALL = -1;
  // Levels 1 and 3 give as many tanks as the level number. Level 4 fills the squad of four, and
  // level 9 shows that higher levels add no more.
  for (const auto& [level, expected] : {std::pair{1, 1}, {3, 3}, {4, ALL}, {9, ALL}}) {
    LevelsManager::Instance()->SetCurrentLevelNumber(level);
    const size_t active = Call().size();
    const SupportTankGroup& squad = *h.world().FindObjectsOfType<SupportTankGroup>().back();
    ASSERT_EQ(squad.tanks.size(), 4u);
    EXPECT_EQ(active, expected == ALL ? squad.tanks.size() : size_t(expected)) << level;
    const Vec3 above = PlayerAt() + Vec3(0, 50, 0);
    // The squad's spawn point is worked out from the player's position, and the squad object
    // itself is placed exactly there.
    EXPECT_EQ(manager->SpawnPosition(), above);
    EXPECT_EQ(squad.transform().position(), above);
  }
}

TEST_F(SupportTanksTest, ATankFallsUnderItsParachuteUntilNearThePlayersHeightThenDrives) {
  LevelsManager::Instance()->SetCurrentLevelNumber(2);
  const std::vector<RewardSupportTank*> tanks = Call();
  ASSERT_EQ(tanks.size(), 2u);
  for (RewardSupportTank* tank : tanks) {
    // The detector's sphere takes its radius from the tank's data, and it is already set while the
    // tank is still falling.
    EXPECT_EQ(tank->GetTargetsDetector()->GetComponent<SensorSphere>()->radius(),
              tank->Data().triggerDistance);
    EXPECT_EQ(State(*tank), UnitState::Falling);
    EXPECT_TRUE(tank->parachut->activeSelf());
    EXPECT_FALSE(tank->fx->activeSelf());
    // The navigation agent stays off during the fall, which leaves the tank's height to the drop;
    // it is switched on at landing.
    EXPECT_FALSE(tank->Agent()->enabled());
  }
  RewardSupportTank& onGround = *tanks[0];
  RewardSupportTank& onLedge = *tanks[1];
  const Vec3 landing = manager->GetLandingPos(onLedge.transform());
  EXPECT_EQ(landing.y, PlayerAt().y);
  // The player's height counts as it is at each step, not as it was at the drop.
  auto& ledge = h.world().CreateObject("Ledge").AddComponent<BaseEntity>();
  // The ledge is 20 m above the player, so this tank falls about 30 m where the other falls 50.
  ledge.transform().SetPosition({0, PlayerAt().y + 20, 0});
  // The swap comes after the drop has begun, so a height stored at the start would bring the tank
  // down to the player's level and fail the checks below.
  onLedge.playerController = &ledge;

  const double dropped = h.world().clock().time();
  ASSERT_TRUE(Land(onGround));
  EXPECT_NEAR(h.world().clock().time() - dropped, 1.5, 0.1) << "from 50 m up";
  // The fall ends near the target height and not exactly on it, hence the tolerance of 1.25 m.
  EXPECT_NEAR(onGround.transform().position().y, PlayerAt().y, 1.25f);
  // The other tank has only just landed, so finding this one in Move already shows that it stopped
  // earlier.
  EXPECT_EQ(State(onLedge), UnitState::Move) << "it was near the ledge sooner";
  EXPECT_NEAR(onLedge.transform().position().y, ledge.transform().position().y, 1.25f);
  EXPECT_NEAR(onLedge.transform().position().x, landing.x, 1e-3f) << "it falls straight down";
  EXPECT_FALSE(onLedge.parachut->activeSelf());
  EXPECT_TRUE(onLedge.fx->activeSelf());
  EXPECT_TRUE(onLedge.Agent()->enabled());
}

TEST_F(SupportTanksTest, ALandedTankFiresEveryTwoSecondsFromTwoSecondsAfterItSawATarget) {
  LevelsManager::Instance()->SetCurrentLevelNumber(1);
  RewardSupportTank& tank = CallOne();
  ASSERT_TRUE(Land(tank));
  ShotProbe& shots = Probe(tank);
  const double seen = Engage(tank);
  EXPECT_TRUE(tank.Agent()->isStopped);
  // Shots are due 2, 4 and 6 s after the sighting. Waiting 6.1 s takes in the third and ends long
  // before a fourth at 8 s.
  h.Seconds(6.1);
  ASSERT_EQ(shots.times.size(), 3u);
  const double frame = 1.0 / 60;
  // The shot falls on the first frame at or after its due time, so it may be up to one frame late.
  EXPECT_NEAR(shots.times[0], seen + 2, frame + 1e-6);
  EXPECT_NEAR(shots.times[1] - shots.times[0], 2, frame + 1e-6);
  EXPECT_NEAR(shots.times[2] - shots.times[1], 2, frame + 1e-6);
  EXPECT_EQ(shots.lastSide, FractionSide::Enemy);
  EXPECT_EQ(shots.lastPool, tank.Data().pool);
  EXPECT_EQ(shots.lastDamage, tank.Data().damagePoints);
}

TEST_F(SupportTanksTest, ATankNeitherDrivesNorFiresWhilePaused) {
  LevelsManager::Instance()->SetCurrentLevelNumber(1);
  RewardSupportTank& tank = CallOne();
  ASSERT_TRUE(Land(tank));
  PauseManager::Instance()->SetPause(true);
  // The tank reacts to the pause in its own update, so frames have to pass before the agent shows
  // as stopped.
  h.Frames(3);
  EXPECT_TRUE(tank.Agent()->isStopped);
  PauseManager::Instance()->SetPause(false);
  h.Frames(1);
  EXPECT_FALSE(tank.Agent()->isStopped);

  ShotProbe& shots = Probe(tank);
  Engage(tank);
  // The pause starts right after the sighting, before the first shot is due at 2 s.
  PauseManager::Instance()->SetPause(true);
  h.Seconds(5);
  EXPECT_TRUE(shots.times.empty());
  EXPECT_EQ(State(tank), UnitState::Attack);
  PauseManager::Instance()->SetPause(false);
  h.Seconds(0.1);
  // During the 5 s pause shots would have been due at 2 and 4 s. Just one comes on resuming, so
  // missed shots do not pile up.
  EXPECT_EQ(shots.times.size(), 1u) << "the shot that was due comes on resuming";
}

TEST_F(SupportTanksTest, AMovingTankHeadsForTheNearestGroupWithALivingEnemyElseStaysPut) {
  LevelsManager::Instance()->SetCurrentLevelNumber(1);
  RewardSupportTank& tank = CallOne();
  ASSERT_TRUE(Land(tank));
  auto groupAt = [&](const char* name, Vec3 offset) -> EnemyGroup& {
    return StandInGroup(h.world(), name, PlayerAt() + offset, 1);
  };
  // Seen from the player, the dead group is about 22 m away and the living one about 32 m. Picking
  // by distance alone would choose the wrong one.
  EnemyGroup& nearDead = groupAt("NearDead", {10, 0, 20});
  EnemyGroup& farAlive = groupAt("FarAlive", {-10, 0, 30});
  h.Frames(1);
  // Killed a frame after it was created, once its start has set its health; otherwise that start
  // could undo the death.
  nearDead.Enemies()[0]->OnHealthChanged(0);
  h.Frames(2);
  EXPECT_EQ(tank.Agent()->destination(), farAlive.transform().position());
  EXPECT_FALSE(tank.Agent()->isStopped);

  // This includes the guard group made in SetUp, which would otherwise still be a place to drive
  // to.
  for (EnemyGroup* group : h.world().FindObjectsOfType<EnemyGroup>())
    for (const auto& bot : group->Enemies())
      if (bot) bot->OnHealthChanged(0);
  h.Frames(1);
  // With nowhere to go the tank makes its own position the destination and stays in Move, ready
  // for a later group.
  EXPECT_EQ(tank.Agent()->destination(), tank.transform().position());
  EXPECT_EQ(State(tank), UnitState::Move);
}

TEST_F(SupportTanksTest, OnTimeOutATankStopsAndOneHelicopterLiftsItAwayEvenWhilePaused) {
  LevelsManager::Instance()->SetCurrentLevelNumber(1);
  // Taken from the wall clock before the call, because the return time is counted in real time and
  // starts with the call.
  const double called = h.world().clock().wallTime();
  RewardSupportTank& tank = CallOne();
  ASSERT_TRUE(Land(tank));
  PauseManager::Instance()->SetPause(true);  // the return time is real time: it runs on
  const size_t free = FreeHelicopters();
  const double due = called + support_scene::RETURN_COOLDOWN_MS / 1000.0;
  ASSERT_TRUE(h.StepUntil([&] { return tank.IsEvacuating(); }, due + 1));
  // The game has been paused since the landing, so the evacuation coming on time shows that the
  // pause does not hold it back.
  EXPECT_NEAR(h.world().clock().wallTime(), due, 0.05);
  EXPECT_EQ(State(tank), UnitState::WaitForEvacuation);
  EXPECT_FALSE(tank.Agent()->enabled());
  EXPECT_EQ(h.log().Count(EVACUATE), 1u);
  // Exactly one helicopter has left the pool, which matches the single log entry.
  EXPECT_EQ(FreeHelicopters() + 1, free);

  // Destroyed while waiting: the dead look, and still only the one helicopter.
  tank.GetLive()->GetDamage(100000);
  EXPECT_TRUE(tank.GetComponent<VehicleMatSwapper>()->IsDead());
  h.Frames(2);
  EXPECT_EQ(h.log().Count(EVACUATE), 1u);
}

TEST_F(SupportTanksTest, ADestroyedTankBurnsAndIsStillCollectedOnceItsTimeIsUpNothingMore) {
  LevelsManager::Instance()->SetCurrentLevelNumber(1);
  RewardSupportTank& tank = CallOne();
  ASSERT_TRUE(Land(tank));
  // Counted before the hit, so that a lower number afterwards shows a fire was taken from the pool
  // for the wreck.
  const size_t fires = pools->availableCount("Vehicle Dead");
  tank.GetLive()->GetDamage(100000);
  // Death starts the evacuation within the damage call itself; no frame has run in between.
  EXPECT_TRUE(tank.IsEvacuating());
  EXPECT_TRUE(tank.Machine()->stopped());
  EXPECT_EQ(State(tank), UnitState::WaitForEvacuation);
  EXPECT_TRUE(tank.GetComponent<VehicleMatSwapper>()->IsDead());
  EXPECT_LT(pools->availableCount("Vehicle Dead"), fires) << "the wreck burns";
  EXPECT_EQ(h.log().Count(EVACUATE), 1u);
  // Waits out the full return time, so its end is sure to fall on a tank that was already
  // collected for its death.
  h.Seconds(support_scene::RETURN_COOLDOWN_MS / 1000.0);
  EXPECT_EQ(h.log().Count(EVACUATE), 1u) << "the return time ends on a dead tank";
}

TEST_F(SupportTanksTest, ATankDestroyedInTheAirStaysThereAndIsCollected) {
  LevelsManager::Instance()->SetCurrentLevelNumber(1);
  RewardSupportTank& tank = CallOne();
  // Ten frames are about 0.17 s of a 1.5 s fall, so the tank is still high up when it is
  // destroyed.
  h.Frames(10);
  tank.GetLive()->GetDamage(100000);
  const float height = tank.transform().position().y;
  h.Frames(30);
  // Exact equality is meant: the fall has to stop at once, without even one more step.
  EXPECT_EQ(tank.transform().position().y, height);
  EXPECT_FALSE(tank.Agent()->enabled());
  // The tank becomes inactive when the helicopter has carried it off, which includes the flight
  // down and back up.
  ASSERT_TRUE(h.StepUntil([&] { return !tank.gameObject().activeSelf(); }, 15));
  EXPECT_EQ(h.log().Count(EVACUATE), 1u);
}

TEST_F(SupportTanksTest, TheHelicopterComesDownOverTheTankLiftsItAndGoesBackToItsPool) {
  LevelsManager::Instance()->SetCurrentLevelNumber(1);
  RewardSupportTank& tank = CallOne();
  ASSERT_TRUE(Land(tank));
  const size_t free = FreeHelicopters();
  // Saved before the tank is destroyed, since the helicopter's start and the pickup place are both
  // measured from it.
  const Vec3 at = tank.transform().position();
  tank.GetLive()->GetDamage(100000);
  TransportHelicopter* helicopter = h.world().FindObjectOfType<TransportHelicopter>();
  ASSERT_TRUE(helicopter);
  EXPECT_EQ(helicopter->transform().position(), at + Vec3(0, 65, 0));
  EXPECT_EQ(helicopter->transform().rotation(), tank.transform().rotation());

  // Down at 15 m/s to within 0.5 of height 1, where the tank is taken on board.
  const double start = h.world().clock().time();
  // Boarding is seen in the hierarchy: the tank becomes a child of the helicopter and moves with
  // it from then on.
  ASSERT_TRUE(
      h.StepUntil([&] { return tank.transform().parent() == &helicopter->transform(); }, 6));
  const double down = h.world().clock().time() - start;
  // For a tank at height 0 the way down is 65 - 1.5 = 63.5 m, which takes about 4.23 s at 15 m/s.
  EXPECT_NEAR(down, (at.y + 65 - 1.5) / 15, 0.05);
  EXPECT_NEAR(helicopter->transform().position().y, 1, 0.5);
  const Vec3 carriedAt = tank.transform().position();
  // Changing the parent must keep the tank's place in the world, or it would visibly jump on being
  // taken on board.
  EXPECT_NEAR(Distance(carriedAt, at), 0, 1e-3f) << "on board where it stood";

  ASSERT_TRUE(h.StepUntil([&] { return !tank.gameObject().activeSelf(); }, 6));
  // The way up ends half a metre below 65 and starts at 1.5, so it covers 63 m in 4.2 s.
  EXPECT_NEAR(h.world().clock().time() - start - down, (65 - 0.5 - 1.5) / 15, 0.1);
  EXPECT_EQ(FreeHelicopters(), free);
  EXPECT_FALSE(helicopter->gameObject().activeSelf());
  // If the tank stayed attached, it would go into the pool with the helicopter and show up again
  // on its next flight.
  EXPECT_NE(tank.transform().parent(), &helicopter->transform()) << "it stays with its squad";
}

TEST(SupportTankRecord, IsReadAsStrictlyAsEveryUnitRecord) {
  FixtureContent content;
  const std::filesystem::path file = content.path() / "units" / support_scene::TANK_FILE;
  Json tank = Json::parse(ReadTextFile(file).text);
  // Two faults are planted together, but while the unknown field is present it is the one problem
  // reported.
  tank["pool"] = "Laser";
  tank["armour"] = 3;
  ASSERT_TRUE(WriteFileAtomic(file, tank.dump()));
  EXPECT_EQ(CheckData(content.path()).problems,
            (std::vector<std::string>{"units/support_tank.json: field \"armour\" is unknown"}));
  // With the unknown field gone the check gets as far as the pool name, which is still wrong.
  tank.erase("armour");
  ASSERT_TRUE(WriteFileAtomic(file, tank.dump()));
  EXPECT_EQ(CheckData(content.path()).problems,
            (std::vector<std::string>{
                "units/support_tank.json: field \"pool\" names no projectile pool: \"Laser\""}));
  // A missing record is reported as a problem of its own, so the check does not pass over it or
  // fall back to defaults.
  std::filesystem::remove(file);
  EXPECT_EQ(CheckData(content.path()).problems,
            (std::vector<std::string>{"units/support_tank.json: file not found"}));
}

}  // namespace
}  // namespace sf::testing
