/*
 * Walks a real nav agent over a flat floor and toggles the pause manager to see what the pause
 * handler does to that agent. SetUp installs the floor's mesh before it adds the agent, and gives
 * the handler its pause manager before the first frame is stepped. The tests then read the
 * handler's flag, the agent's isStopped and the ground covered.
 */
#include "game/combat/unit_pause_handler.h"

#include <gtest/gtest.h>

#include "engine/nav/nav_agent.h"
#include "engine/nav/nav_mesh.h"
#include "engine/nav/navigation.h"
#include "game/core/pause_manager.h"
#include "tests/support/headless_harness.h"

namespace sf::testing {
namespace {

class UnitPauseHandlerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    NavGeometry floor;
    floor.AddQuad(Vec3(0), Vec2(40));
    std::string error;
    h.world().Get<Navigation>().SetMesh(NavMesh::Build(floor, {}, &error));
    ASSERT_TRUE(error.empty()) << error;
    unit.transform().SetPosition({-10, 0, 0});
    agent = &unit.AddComponent<NavAgent>();
    handler = &unit.AddComponent<UnitPauseHandler>();
    handler->pauseManager = &pause;
    h.StepFrames(1);
  }
  HeadlessHarness h;
  PauseManager& pause = h.world().CreateObject("PauseManager").AddComponent<PauseManager>();
  GameObject& unit = h.world().CreateObject("Soldier");
  NavAgent* agent = nullptr;
  UnitPauseHandler* handler = nullptr;
};

TEST_F(UnitPauseHandlerTest, APausedUnitHaltsWhereItStandsAndWalksOnWhenResumed) {
  ASSERT_TRUE(agent->SetDestination({10, 0, 0}));
  h.StepSeconds(1);
  pause.SetPause(true);
  EXPECT_TRUE(handler->IsPaused());
  EXPECT_TRUE(agent->isStopped);
  const Vec3 held = unit.transform().position();
  h.StepSeconds(1);
  // A walking unit covers more than 1 m in this second, as the last check of the test requires, so
  // 0.3 m tells a halt from a walk.
  EXPECT_LT(Distance(unit.transform().position(), held), 0.3f);
  pause.SetPause(false);
  EXPECT_FALSE(agent->isStopped);
  ASSERT_TRUE(agent->SetDestination({10, 0, 0}));
  h.StepSeconds(1);
  EXPECT_GT(unit.transform().position().x, held.x + 1);
}

TEST_F(UnitPauseHandlerTest, WithItsAgentDisabledOnlyTheFlagChanges) {
  agent->SetEnabled(false);
  pause.SetPause(true);
  EXPECT_TRUE(handler->IsPaused());
  EXPECT_FALSE(agent->isStopped);
}

}  // namespace
}  // namespace sf::testing
