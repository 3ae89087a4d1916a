/*
 * Steps headless worlds to check that a seeded run repeats exactly, that a scene reload ends the
 * waits of the old scene, and that services are destroyed newest first. The first test folds
 * positions into one hash and compares runs. The second counts resumed waits in a shared counter
 * while a persistent object goes on ticking. The last looks up one service from the destructor of
 * another.
 */
#include "engine/scene/world.h"

#include <gtest/gtest.h>

#include <cstring>

#include "engine/pool/object_pools.h"
#include "tests/support/headless_harness.h"

namespace sf {
namespace {

// Wanders with seeded random steps and spawns pooled shots on a timer.
struct Wanderer : Component {
  Routine Shoot() {
    for (;;) {
      // Waits draw from the same seeded generator as the steps, so the order in which wanderers
      // resume shapes the whole run.
      co_await Seconds(world().random().Range(0.05f, 0.3f));
      auto* pools = world().FindObjectOfType<ObjectPools>();
      if (GameObject* shot = pools->Take("Shot", transform().position(), kIdentity))
        shots.push_back(shot);
      if (shots.size() > 3) {
        pools->Return("Shot", *shots.front());
        shots.erase(shots.begin());
      }
    }
  }
  void Start() override { StartRoutine(Shoot()); }
  void Update() override {
    // Braces evaluate left to right, so x is drawn before z on any compiler; plain function
    // arguments would leave that order open.
    const Vec3 step{world().random().Range(-1.0f, 1.0f), 0, world().random().Range(-1.0f, 1.0f)};
    transform().SetPosition(transform().position() + step * time().deltaTime());
  }
  std::vector<GameObject*> shots;
};

struct Shot : Component {
  void Update() override { transform().Translate({0, 0, 5 * time().deltaTime()}); }
};

uint64_t HashOfRun(uint64_t seed) {
  testing::HeadlessHarness h(WorldOptions{1.0 / 60, seed, true});
  World& w = h.world();
  w.templates().Register("Shot", [](GameObject& root) { root.AddComponent<Shot>(); });
  w.CreateObject("Pools").AddComponent<ObjectPools>().AddPool("Shot", "Shot", 4);
  for (int i = 0; i < 20; ++i) w.CreateObject(fmt::format("w{}", i)).AddComponent<Wanderer>();
  h.StepSeconds(5);
  uint64_t hash = 1469598103934665603ULL;
  for (GameObject* root : w.Roots()) {
    for (Component* c : root->GetComponentsInChildren<Component>()) {
      const Vec3 p = c->transform().position();
      uint32_t bits[3];
      std::memcpy(bits, &p, sizeof bits);
      // Multiplying after each xor makes the hash depend on visiting order, so roots and
      // components must also come out in the same order.
      for (uint32_t b : bits) hash = (hash ^ b) * 1099511628211ULL;
    }
  }
  return hash;
}

TEST(World, SameSeedSameRunBitForBit) {
  EXPECT_EQ(HashOfRun(7), HashOfRun(7));
  EXPECT_NE(HashOfRun(7), HashOfRun(8));
}

struct Pending : Component {
  int* resumed;
  Routine Wait() {
    co_await Seconds(10);
    ++*resumed;
  }
  Task<void> Later() {
    co_await Delay(10000);
    ++*resumed;
  }
  // Three kinds of wait, each due after 10 s (Delay takes milliseconds), add to one counter, which
  // reads 3 once all have run.
  void Start() override {
    StartRoutine(Wait());
    StartTask(Later());
    Invoke([this] { ++*resumed; }, 10);
  }
};

struct Survivor : Component {
  int ticks = 0;
  Routine Tick() {
    for (;;) {
      co_await Seconds(1);
      ++ticks;
    }
  }
  void Start() override { StartRoutine(Tick()); }
};

TEST(World, SceneReloadEndsTheSceneWaitsAndKeepsPersistentObjects) {
  int resumed = 0;
  int builds = 0;
  testing::HeadlessHarness h({{"Game", [&](World& w, Scene&) {
                                 ++builds;
                                 auto& p = w.CreateObject("P").AddComponent<Pending>();
                                 // Setting this after AddComponent is early enough, because the
                                 // pointer is first read when a wait ends.
                                 p.resumed = &resumed;
                               }}});
  auto& survivor = h.world().CreateObject("Keeper").AddComponent<Survivor>();
  h.world().DontDestroyOnLoad(survivor.gameObject());
  h.Boot();
  h.StepSeconds(2);
  h.world().LoadScene(0);
  EXPECT_EQ(builds, 1);
  h.StepFrames(1);  // the load happens at the end of this frame
  EXPECT_EQ(builds, 2);
  h.StepSeconds(9);  // the first scene's waits would have been due at 10 s
  EXPECT_EQ(resumed, 0);
  h.StepSeconds(3);  // the second scene's ones, started at about 2 s, are due at 12 s
  EXPECT_EQ(resumed, 3);
  // About 14 s have passed in all: 2 + 9 + 3 and one frame.
  EXPECT_GE(survivor.ticks, 13);
  EXPECT_TRUE(survivor.gameObject().activeInHierarchy());
}

}  // namespace
}  // namespace sf

namespace sf {
namespace {

struct EarlierService : Subsystem {
  explicit EarlierService(World&) {}
  bool alive = true;
  ~EarlierService() override { alive = false; }
};
struct LaterService : Subsystem {
  // Asking for the other service here makes it exist before this constructor ends, so it is the
  // older of the two.
  explicit LaterService(World& w) : world(w) { w.Get<EarlierService>(); }
  ~LaterService() override {
    EarlierService* earlier = world.TryGet<EarlierService>();
    *sawEarlierAlive = earlier && earlier->alive;
  }
  World& world;
  bool* sawEarlierAlive = nullptr;
};

TEST(World, ServicesGoNewestFirstSoTheyCanUseTheirOwnsOnTheWayOut) {
  // Declared outside the block because the service writes to it while the world is being
  // destroyed.
  bool saw = false;
  {
    World world;
    world.Get<LaterService>().sawEarlierAlive = &saw;
  }
  EXPECT_TRUE(saw);
}

}  // namespace
}  // namespace sf
