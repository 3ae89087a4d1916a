/*
 * Drives the zone that launches an attack while the player stands in it, and checks when it must
 * stay quiet. SetUp boots a level and keeps the zone, the roster and a count of battle starts.
 * Some tests call BodyEntered and BodyExited by hand, others move an object and let physics report
 * it. The bar needs 45 frames to fill, so the frame counts are chosen around that number.
 */
#include "game/battle/start_battle_area.h"

#include "engine/physics/rigidbody.h"
#include "engine/physics/shape_colliders.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "game/combat/base_bot_ai.h"
#include "game/combat/bot_state_provider.h"
#include "game/level/game_state_handler.h"
#include "game/player/player_controller.h"
#include "game/player/player_live.h"
#include "tests/game/combat/army_stand_ins.h"
#include "tests/game/game_harness.h"

namespace sf::testing {
namespace {

class StartBattleAreaTest : public ::testing::Test {
 protected:
  void SetUp() override {
    h.options().level = 1;
    h.BootToGame();
    zone = h.world().FindObjectOfType<StartBattleArea>();
    roster = BotStateProvider::Instance();
    ASSERT_TRUE(zone && roster);
    player = &h.world().FindObjectOfType<PlayerLive>()->gameObject();
    StartBattleArea::OnBattleStarted().Subscribe(*zone, [this] { ++started; });
    StandInGroup(h.world(), "Enemies", Vec3(0, 0, 60), 1);  // so that an attack is not won at once
  }
  // The unit stands 20 m from the enemy at z 60, beyond the 6 m sight both get by default, so
  // neither sees the other at first. The frame lets the unit start before the zone looks for it.
  void AddWaitingUnit() {
    roster->AddBotToList(&StandInUnit(h.world(), "Unit", FractionSide::Friend, Vec3(0, 0, 40)));
    h.Frames(1);
  }
  GameState State() { return GameStateHandler::Instance()->GetGameState(); }
  float Bar() { return zone->slider.Get()->value(); }
  float BarAlpha() { return zone->sliderGroup.Get()->alpha; }

  GameHarness h;
  StartBattleArea* zone = nullptr;
  BotStateProvider* roster = nullptr;
  GameObject* player = nullptr;
  int started = 0;
};

TEST_F(StartBattleAreaTest, StandingInTheZoneFillsTheBarAndStartsTheAttack) {
  AddWaitingUnit();
  EXPECT_EQ(BarAlpha(), 0);
  zone->BodyEntered(*player);
  h.Frames(1);
  EXPECT_EQ(BarAlpha(), 1);
  EXPECT_GT(Bar(), 0);
  // One step of 0.01 per frame at 60 frames a second: 45 steps.
  h.Frames(43);
  // 1 + 43 frames make 44 steps, one short of the 45 needed, so the attack must not have begun.
  EXPECT_EQ(State(), GameState::Game);
  h.Frames(2);
  EXPECT_EQ(State(), GameState::Attack);
  EXPECT_EQ(started, 1);
  // 45 steps of 0.01 leave the bar at 0.45; it keeps that value and only its group is faded out.
  EXPECT_FLOAT_EQ(Bar(), 0.45f);
  EXPECT_EQ(BarAlpha(), 0);
  EXPECT_TRUE(zone->BotsInAttack());
  EXPECT_FALSE(zone->waitState.Get()->activeSelf());
  EXPECT_TRUE(zone->attackState.Get()->activeSelf());
  EXPECT_TRUE(roster->BotsOnBase().empty());
}

TEST_F(StartBattleAreaTest, StandingInTheZoneWithNoArmyTellsThePlayerWhy) {
  Text* hint = h.world().Find("BattleZoneHint")->GetComponent<Text>();
  Transform& tank = h.world().FindObjectOfType<PlayerController>()->transform();
  const Vec3 away = tank.position();
  // Moves the real tank, then gives physics three frames to notice the overlap or its end.
  const auto standIn = [&](bool inZone) {
    tank.SetPosition(inZone ? zone->transform().position() : away);
    h.Frames(3);
  };
  EXPECT_FALSE(hint->enabled());
  standIn(true);
  EXPECT_TRUE(hint->enabled());
  EXPECT_EQ(hint->text, StartBattleArea::NO_ARMY_TEXT);
  EXPECT_EQ(started, 0);
  standIn(false);
  EXPECT_FALSE(hint->enabled());

  AddWaitingUnit();
  standIn(true);
  EXPECT_FALSE(hint->enabled());  // the bar fills instead
  EXPECT_TRUE(zone->PlayerInArea());
}

TEST_F(StartBattleAreaTest, NothingStartsWithoutWaitingUnitsOrWhileTheArmyIsAway) {
  zone->BodyEntered(*player);
  h.Seconds(1);
  // With nobody waiting the entry is not recorded at all, which is why the next BodyEntered works
  // without a BodyExited before it.
  EXPECT_FALSE(zone->PlayerInArea());
  EXPECT_EQ(started, 0);

  AddWaitingUnit();
  zone->BodyEntered(*player);
  h.Seconds(1);
  ASSERT_EQ(started, 1);
  zone->BodyExited(*player);
  AddWaitingUnit();
  zone->BodyEntered(*player);
  h.Seconds(1);
  EXPECT_EQ(started, 1) << "the army is still away";

  zone->BodyExited(*player);
  // The unit added during the first attack is still on the base, so once the last attacker is dead
  // a new entry can start the second attack without adding another.
  roster->Units().front()->OnHealthChanged(0);  // the last attacker dies
  EXPECT_FALSE(zone->BotsInAttack());
  EXPECT_TRUE(zone->waitState.Get()->activeSelf());
  zone->BodyEntered(*player);
  h.Seconds(1);
  EXPECT_EQ(started, 2);
}

TEST_F(StartBattleAreaTest, LeavingCancelsAndReenteringStartsFromZero) {
  AddWaitingUnit();
  zone->BodyEntered(*player);
  h.Frames(20);
  zone->BodyExited(*player);
  h.Frames(2);
  EXPECT_EQ(BarAlpha(), 0);
  zone->BodyEntered(*player);
  h.Frames(1);
  // The bar had reached about 0.20 before the exit; one frame after the new entry it may hold only
  // a step or so.
  EXPECT_LT(Bar(), 0.03f);
  // With the frame above this makes 45 steps counted from the re-entry.
  h.Frames(44);
  EXPECT_EQ(State(), GameState::Attack);
}

TEST_F(StartBattleAreaTest, LeavingAndReenteringBeforeTheNextStepStillStartsFromZero) {
  AddWaitingUnit();
  int attacks = 0;
  GameStateHandler::Instance()->OnAttackStarted.Subscribe(*zone, [&] { ++attacks; });
  zone->BodyEntered(*player);
  h.Frames(20);
  zone->BodyExited(*player);
  // No frame passes between exit and entry, so a fill that only notices the exit on its next step
  // would carry on. 20 + 30 frames would then pass 45, while a fresh fill stands at 30.
  zone->BodyEntered(*player);
  h.Frames(30);
  EXPECT_EQ(State(), GameState::Game) << "the earlier fill must not carry on";
  h.Seconds(1);
  EXPECT_EQ(State(), GameState::Attack);
  EXPECT_EQ(started, 1);
  // Both counts must be one: a leftover first fill running beside the second would start the
  // attack twice.
  EXPECT_EQ(attacks, 1);
}

TEST_F(StartBattleAreaTest, OtherBodiesChangeNothing) {
  AddWaitingUnit();
  GameObject& other = h.world().CreateObject("Crate");
  zone->BodyEntered(other);
  h.Seconds(1);
  EXPECT_FALSE(zone->PlayerInArea());
  zone->BodyEntered(*player);
  // The exit of a body that is not the player must not clear the player's own presence.
  zone->BodyExited(other);
  EXPECT_TRUE(zone->PlayerInArea());
}

// Here the physics volume, not the test, reports the body. The probe counts as the player because
// it carries PlayerLive, and it stays inside for only a few frames, far fewer than 45, so the
// state remains Game.
TEST_F(StartBattleAreaTest, TheZonesVolumeSeesABodyDriveInAndOut) {
  AddWaitingUnit();
  GameObject& probe = h.world().CreateObject("Probe");
  probe.transform().SetPosition({0, 0, 30});
  probe.AddComponent<Rigidbody>().SetKinematic(true);
  probe.AddComponent<SphereCollider>().SetRadius(0.5f);
  probe.AddComponent<PlayerLive>();
  h.Frames(3);
  EXPECT_FALSE(zone->PlayerInArea());
  probe.transform().SetPosition(zone->transform().position());
  h.Frames(3);
  EXPECT_TRUE(zone->PlayerInArea());
  probe.transform().SetPosition({0, 0, 30});
  h.Frames(3);
  EXPECT_FALSE(zone->PlayerInArea());
  EXPECT_EQ(State(), GameState::Game);
}

}  // namespace
}  // namespace sf::testing
