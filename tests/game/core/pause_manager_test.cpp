/*
 * Records each SetPause value that reaches the test handlers and so checks whom the manager calls.
 * A handler registered twice is called twice, and one unregistration removes one entry. Destroyed
 * and inactive components are passed over, but an inactive one keeps its registration.
 */
#include "game/core/pause_manager.h"

#include <gtest/gtest.h>

#include "engine/pool/object_pools.h"
#include "tests/support/headless_harness.h"

namespace sf::testing {
namespace {

struct Participant : Component, IPauseHandler {
  std::vector<bool> calls;
  void SetPause(bool p) override { calls.push_back(p); }
};

// Not a Component, so it has no game object whose active state could be looked at; it must still
// be called.
struct Plain : IPauseHandler {
  std::vector<bool> calls;
  void SetPause(bool p) override { calls.push_back(p); }
};

class PauseManagerTest : public ::testing::Test {
 protected:
  HeadlessHarness h;
  PauseManager& pause = h.world().CreateObject("PauseManager").AddComponent<PauseManager>();
  Participant& Make(const char* name) {
    return h.world().CreateObject(name).AddComponent<Participant>();
  }
};

TEST_F(PauseManagerTest, EveryCallReachesEveryRegistrationInOrder) {
  Participant& a = Make("A");
  Plain b;
  pause.Register(&a);
  pause.Register(&b);
  pause.Register(&a);
  pause.SetPause(true);
  pause.SetPause(true);
  EXPECT_TRUE(pause.IsPaused());
  // Two registrations times two calls give four entries; a repeated true is passed on, not dropped
  // as a duplicate.
  EXPECT_EQ(a.calls, (std::vector<bool>{true, true, true, true}));
  EXPECT_EQ(b.calls, (std::vector<bool>{true, true}));
  EXPECT_EQ(h.log().Count("Pause is True"), 2u);
  pause.UnRegister(&a);
  pause.SetPause(false);
  EXPECT_EQ(a.calls.size(), 5u) << "only the first registration was removed";
  EXPECT_TRUE(h.log().Contains("Pause is False"));
}

TEST_F(PauseManagerTest, DestroyedAndPooledParticipantsAreSkipped) {
  Participant& dead = Make("Dead");
  Participant& pooled = Make("Pooled");
  Participant& alive = Make("Alive");
  pause.Register(&dead);
  pause.Register(&pooled);
  pause.Register(&alive);
  h.world().Destroy(dead.gameObject());
  pooled.gameObject().SetActive(false);
  h.StepFrames(1);
  pause.SetPause(true);
  EXPECT_TRUE(pooled.calls.empty());
  EXPECT_EQ(alive.calls, std::vector<bool>{true});
  pooled.gameObject().SetActive(true);
  pause.SetPause(false);
  // Only the false arrives: the pause missed while inactive is not replayed.
  EXPECT_EQ(pooled.calls, std::vector<bool>{false});
}

}  // namespace
}  // namespace sf::testing
