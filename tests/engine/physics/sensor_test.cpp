#include <cstdlib>
#include <functional>
#include <new>
#include <set>

#include "engine/physics/proximity_index.h"
#include "engine/physics/sensor_sphere.h"
#include "physics_fixture.h"

// Counts allocations, so that a test can tell a warm step makes none. Every form that the
// library falls back on is replaced, so that allocation and release always match.
namespace {
size_t allocations = 0;
}  // namespace
// The compiler takes the replaced forms for the library's own and warns about free.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(size_t size, const std::nothrow_t&) noexcept {
  ++allocations;
  return std::malloc(size ? size : 1);
}
void* operator new(size_t size) {
  if (void* p = operator new(size, std::nothrow)) return p;
  throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, size_t) noexcept { std::free(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { std::free(p); }
#pragma GCC diagnostic pop

namespace sf::test {
namespace {

class SensorTest : public PhysicsTest {
 protected:
  // A unit at the origin: a kinematic body with a hit capsule and a 3 m sensor on a child.
  void SetUp() override {
    Body(unit, true);
    Add<CapsuleCollider>(unit);
    sensorObject.SetLayer(kSensors);
    sensor.SetRadius(3);
    physics.layers().SetName(kSensors, "Sensors");
    physics.layers().IgnoreCollision(kSensors, kSensors);
  }
  // A kinematic ball of radius 0.5 to be sensed.
  GameObject& Ball(const std::string& name, Vec3 at) {
    GameObject& go = Make(name, at);
    Sphere(go, 0.5f);
    Body(go, true);
    return go;
  }
  static constexpr int kSensors = 8;
  GameObject& unit = Make("Unit");
  GameObject& sensorObject = world.CreateObject("Sensor", &unit.transform());
  SensorSphere& sensor = Add<SensorSphere>(sensorObject);
  TriggerLog& log = Add<TriggerLog>(sensorObject);
};

TEST_F(SensorTest, BodyWalkingThroughEntersAndExitsOnTheExactStepsWithoutStays) {
  GameObject& ball = Ball("Ball", Vec3(-5.05f, 0, 0));
  auto& ballLog = Add<TriggerLog>(ball);
  // x = -5.05 + 0.2 k: overlapping (|x| < 3.5) for k = 8 .. 42.
  int enterStep = -1, exitStep = -1;
  for (int k = 0; k <= 50; ++k) {
    ball.transform().SetPosition(Vec3(-5.05f + 0.2f * k, 0, 0));
    const size_t before = log.lines.size();
    Steps(1);
    for (size_t i = before; i < log.lines.size(); ++i) {
      if (log.lines[i] == "Enter Ball") enterStep = k;
      if (log.lines[i] == "Exit Ball") exitStep = k;
    }
  }
  EXPECT_EQ(enterStep, 8);
  EXPECT_EQ(exitStep, 43);
  EXPECT_EQ(log.lines, (std::vector<std::string>{"Enter Ball", "Exit Ball"}));
  EXPECT_TRUE(ballLog.lines.empty());  // only the sensor's side hears it
  EXPECT_TRUE(unit.GetComponent<TriggerLog>() == nullptr);
}

TEST_F(SensorTest, SuddenChangesAreMetOnTheirStep) {
  // After quiet steps, in one step: a ball jumps, grows or shrinks, or the sensor does, moves
  // its centre or changes layer, or the layers stop meeting, or a long box on the ball turns
  // its end toward the sensor, or the unit grows or turns the sensor's centre toward the
  // ball, or the sensor's object moves under the still unit.
  struct Case {
    const char* name;
    Vec3 at;
    std::function<void(GameObject& ball)> change;
    const char* call;
    std::function<void(GameObject& ball)> build = [](GameObject&) {};
  };
  auto ballRadius = [](float r) {
    return [r](GameObject& b) { b.GetComponent<SphereCollider>()->SetRadius(r); };
  };
  const std::vector<Case> cases = {
      {"jump in", Vec3(20, 0, 0), [](GameObject& b) { b.transform().SetPosition(Vec3(1, 0, 0)); },
       "Enter Ball"},
      {"jump out", Vec3(1, 0, 0), [](GameObject& b) { b.transform().SetPosition(Vec3(20, 0, 0)); },
       "Exit Ball"},
      {"ball grows", Vec3(4, 0, 0), ballRadius(1.5f), "Enter Ball"},
      {"ball shrinks", Vec3(3.2f, 0, 0), ballRadius(0.1f), "Exit Ball"},
      {"sensor grows", Vec3(0, 0, 6), [this](GameObject&) { sensor.SetRadius(6); }, "Enter Ball"},
      {"sensor shrinks", Vec3(0, 0, 2.5f), [this](GameObject&) { sensor.SetRadius(1.5f); },
       "Exit Ball"},
      {"sensor's centre moves", Vec3(0, 0, 5.5f),
       [this](GameObject&) { sensor.SetCenter(Vec3(0, 0, 3)); }, "Enter Ball"},
      {"sensor changes layer", Vec3(0, 0, 2), [this](GameObject&) { sensorObject.SetLayer(9); },
       "Exit Ball", [this](GameObject&) { physics.layers().IgnoreCollision(9, 0); }},
      {"layers stop meeting", Vec3(0, 0, 2),
       [this](GameObject&) { physics.layers().IgnoreCollision(kSensors, 0); }, "Exit Ball"},
      {"box turns", Vec3(6.5f, 0, 0),
       [](GameObject& b) { b.transform().SetEulerAngles(Vec3(0, 90, 0)); }, "Enter Ball",
       [this](GameObject& b) { Box(b, Vec3(0.2f, 0.2f, 8)); }},
      {"unit grows", Vec3(0, 0, 5),
       [this](GameObject&) { unit.transform().SetLocalScale(Vec3(2)); }, "Enter Ball"},
      {"unit turns the centre toward it", Vec3(5.5f, 0, 0),
       [this](GameObject&) { unit.transform().SetEulerAngles(Vec3(0, 90, 0)); }, "Enter Ball",
       [this](GameObject&) { sensor.SetCenter(Vec3(0, 0, 3)); }},
      {"sensor's object moves", Vec3(0, 0, 5.5f),
       [this](GameObject&) { sensorObject.transform().SetLocalPosition(Vec3(0, 0, 3)); },
       "Enter Ball"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    GameObject& ball = Ball("Ball", c.at);
    c.build(ball);
    Steps(5);
    log.lines.clear();
    c.change(ball);
    Steps(1);
    EXPECT_EQ(log.lines, (std::vector<std::string>{c.call}));
    ball.SetActive(false);
    sensor.SetRadius(3);
    sensor.SetCenter(Vec3(0));
    sensorObject.SetLayer(kSensors);
    sensorObject.transform().SetLocalPosition(Vec3(0));
    unit.transform().SetLocalScale(Vec3(1));
    unit.transform().SetEulerAngles(Vec3(0));
    physics.layers().IgnoreCollision(kSensors, 0, false);
    Steps(1);
  }
}

TEST_F(SensorTest, TurningAndGrowingBoxesAreMetOnTheStepTheyReachIn) {
  // A long box beside the sensor turns a few degrees a step, or grows and shrinks, so that
  // an end sweeps in and out of its 3 m again and again.
  struct Case {
    const char* name;
    Vec3 at;
    Vec3 axis;
    float degreesPerStep;
    float growthPerStep = 0;  // of its length, which turns to shrinking every 100 steps
  };
  const std::vector<Case> cases = {
      {"yaw", Vec3(6.5f, 0, 0), Vec3(0, 1, 0), 3},
      {"pitch", Vec3(0, 0.5f, -6.2f), Vec3(1, 0, 0), -2},
      {"slow yaw", Vec3(-5.5f, 0, 2), Vec3(0, 1, 0), 1.2f},
      {"growth", Vec3(0, 0, -9), Vec3(0, 1, 0), 0, 0.06f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    GameObject& box = Make("Box", c.at);
    BoxCollider& shape = Box(box, Vec3(0.2f, 0.2f, 8));
    Body(box, true);
    Steps(1);
    bool inside = !log.lines.empty();
    int mismatches = 0, entered = 0;
    for (int step = 0; step < 300; ++step) {
      Transform& t = box.transform();
      t.SetRotation(glm::angleAxis(glm::radians(c.degreesPerStep), c.axis) * t.rotation());
      if (c.growthPerStep > 0) {
        const float growth = (step / 100) % 2 ? -c.growthPerStep : c.growthPerStep;
        shape.SetSize(shape.size() + Vec3(0, 0, growth));
      }
      log.lines.clear();
      Steps(1);
      for (const std::string& line : log.lines) {
        inside = line == "Enter Box";
        entered += inside;
      }
      const Vec3 half = shape.size() * 0.5f;
      const Vec3 local = glm::inverse(t.rotation()) * -t.position();
      const float gap = glm::length(local - glm::clamp(local, -half, half)) - 3;
      if (std::abs(gap) > 1e-4f) mismatches += (gap < 0) != inside;
    }
    EXPECT_EQ(mismatches, 0);
    EXPECT_GE(entered, 2);
    box.SetActive(false);
    Steps(1);
    log.lines.clear();
  }
}

TEST_F(SensorTest, MeetsSolidCollidersOfCollidingLayersButNotItsOwnBody) {
  physics.layers().SetName(9, "Friends");
  physics.layers().IgnoreCollision(kSensors, 9);
  Ball("Enemy", Vec3(1, 0, 0));
  Ball("Friend", Vec3(0, 0, 1)).SetLayer(9);
  GameObject& shot = Make("Shot", Vec3(0, 1, 0));
  Sphere(shot, 0.2f, true);
  Body(shot, true);
  GameObject& tower = Make("Tower", Vec3(0, 0, -2));  // static, no body
  Box(tower, Vec3(1));
  Steps(1);
  EXPECT_EQ(log.lines, (std::vector<std::string>{"Enter Enemy", "Enter Tower"}));
}

TEST_F(SensorTest, VolumesCountByTheirShape) {
  struct Case {
    const char* name;
    std::function<void(GameObject&)> build;
    Vec3 at;
    Vec3 euler;
    bool inside;
  };
  const Case cases[] = {
      {"sphere just inside", [&](GameObject& g) { Sphere(g, 1); }, Vec3(3.95f, 0, 0), {}, true},
      {"sphere just outside", [&](GameObject& g) { Sphere(g, 1); }, Vec3(4.05f, 0, 0), {}, false},
      // A 4 m upright capsule above the sensor: its lower cap ends 2 m below its centre.
      {"capsule cap inside",
       [&](GameObject& g) { Add<CapsuleCollider>(g).SetHeight(4); },
       Vec3(0, 4.95f, 0),
       {},
       true},
      {"capsule cap outside",
       [&](GameObject& g) { Add<CapsuleCollider>(g).SetHeight(4); },
       Vec3(0, 5.05f, 0),
       {},
       false},
      {"capsule side inside",
       [&](GameObject& g) { Add<CapsuleCollider>(g).SetHeight(4); },
       Vec3(3.45f, 1, 0),
       {},
       true},
      // A long thin box: its end comes near only when it is turned toward the sensor.
      {"box end outside",
       [&](GameObject& g) { Box(g, Vec3(0.2f, 0.2f, 8)); },
       Vec3(4, 0, 0),
       {},
       false},
      {"turned box end inside", [&](GameObject& g) { Box(g, Vec3(0.2f, 0.2f, 8)); },
       Vec3(6.5f, 0, 0), Vec3(0, 90, 0), true},
      // A cube on the diagonal: its corner is 2.83 m away, a face once turned 3.24 m.
      {"box corner inside", [&](GameObject& g) { Box(g, Vec3(2)); }, Vec3(3, 0, 3), {}, true},
      {"turned box face outside", [&](GameObject& g) { Box(g, Vec3(2)); }, Vec3(3, 0, 3),
       Vec3(0, 45, 0), false},
      {"character controller",
       [&](GameObject& g) { Add<CharacterController>(g); },
       Vec3(0, 0, 3.4f),
       {},
       true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    GameObject& thing = Make("Thing", c.at);
    thing.transform().SetEulerAngles(c.euler);
    c.build(thing);
    log.lines.clear();
    Steps(1);
    EXPECT_EQ(log.Count("Enter Thing"), c.inside ? 1u : 0u);
    world.Destroy(thing);
    Steps(1);
  }
}

TEST_F(SensorTest, CallsOfAStepComeInAFixedOrder) {
  // Registered in the order A, B, C; entered in one step from different distances.
  GameObject& a = Ball("A", Vec3(2, 0, 0));
  GameObject& b = Ball("B", Vec3(-1, 0, 0));
  Ball("C", Vec3(0, 0, 2.5f));
  a.SetActive(false);
  a.SetActive(true);  // a new registration: now after B and C
  Steps(1);
  EXPECT_EQ(log.lines, (std::vector<std::string>{"Enter B", "Enter C", "Enter A"}));
  // A second sensor far off: one step brings an exit at the first and an enter at the second.
  GameObject& far = Make("Far", Vec3(50, 0, 0));
  Add<SensorSphere>(far).SetRadius(3);
  auto& farLog = Add<TriggerLog>(far);
  std::vector<std::string> order;
  struct Recorder : Component {
    std::vector<std::string>* out = nullptr;
    std::string who;
    void OnTriggerEnter(Collider& c) override {
      out->push_back(who + " enter " + c.gameObject().name());
    }
    void OnTriggerExit(Collider& c) override {
      out->push_back(who + " exit " + c.gameObject().name());
    }
  };
  auto& farRecorder = Add<Recorder>(far);
  farRecorder.out = &order;
  farRecorder.who = "far";
  auto& nearRecorder = Add<Recorder>(sensorObject);
  nearRecorder.out = &order;
  nearRecorder.who = "near";
  Steps(1);
  b.transform().SetPosition(Vec3(50, 0, 1));
  GameObject& d = Ball("D", Vec3(0, 0, -1));
  Steps(1);
  EXPECT_EQ(order, (std::vector<std::string>{"near exit B", "near enter D", "far enter B"}));
  EXPECT_EQ(farLog.lines, (std::vector<std::string>{"Enter B"}));
  EXPECT_EQ(physics.sensorContactCount(), 4u);  // A, C, D near; B far
  (void)d;
}

// The same moves against a trigger sphere and a sensor sphere give the same enters and exits.
TEST_F(SensorTest, LeavingTheWorldEndsContactsLikeTriggersDo) {
  GameObject& zone = Make("Zone", Vec3(100, 0, 0));
  Body(zone, true);
  GameObject& zoneSphere = world.CreateObject("ZoneSphere", &zone.transform());
  Sphere(zoneSphere, 3, true);
  auto& zoneLog = Add<TriggerLog>(zoneSphere);
  GameObject& ball = Ball("Ball", Vec3(0.5f, 0, 0));
  GameObject& twin = Ball("Ball", Vec3(100.5f, 0, 0));
  struct Case {
    const char* name;
    std::function<void(GameObject&ball, GameObject&holder)> leave, back;
  };
  const Case cases[] = {
      {"target deactivated", [](GameObject& b, GameObject&) { b.SetActive(false); },
       [](GameObject& b, GameObject&) { b.SetActive(true); }},
      {"target collider disabled",
       [](GameObject& b, GameObject&) { b.GetComponent<SphereCollider>()->SetEnabled(false); },
       [](GameObject& b, GameObject&) { b.GetComponent<SphereCollider>()->SetEnabled(true); }},
      {"holder deactivated", [](GameObject&, GameObject& h) { h.SetActive(false); },
       [](GameObject&, GameObject& h) { h.SetActive(true); }},
      {"moved out and back in one step",
       [](GameObject& b, GameObject&) { b.transform().Translate(Vec3(20, 0, 0)); },
       [](GameObject& b, GameObject&) { b.transform().Translate(Vec3(-20, 0, 0)); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Steps(2);
    log.lines.clear();
    zoneLog.lines.clear();
    c.leave(ball, sensorObject);
    c.leave(twin, zoneSphere);
    Steps(2);
    const std::vector<std::string> left = log.lines;
    std::erase(zoneLog.lines, "Stay Ball");
    EXPECT_EQ(left, zoneLog.lines);
    c.back(ball, sensorObject);
    c.back(twin, zoneSphere);
    log.lines.clear();
    zoneLog.lines.clear();
    Steps(1);
    std::erase(zoneLog.lines, "Stay Ball");
    EXPECT_EQ(log.lines, (std::vector<std::string>{"Enter Ball"}));
    EXPECT_EQ(zoneLog.lines, log.lines);
  }
}

TEST_F(SensorTest, DestroyedTargetSendsNoExitAndDestroyedSensorHearsNothing) {
  GameObject& ball = Ball("Ball", Vec3(1, 0, 0));
  Steps(1);
  world.Destroy(ball);
  Steps(2);
  EXPECT_EQ(log.lines, (std::vector<std::string>{"Enter Ball"}));
  EXPECT_EQ(physics.sensorContactCount(), 0u);
  Ball("Other", Vec3(1, 0, 0));
  world.Destroy(sensorObject);
  Steps(2);
  EXPECT_EQ(physics.sensorContactCount(), 0u);
}

TEST_F(SensorTest, AColliderComingInWhereOneLeftIsNotTakenForIt) {
  // Old touches the rim; as it leaves, New comes far away (into the index's place of Old).
  GameObject& old = Ball("Old", Vec3(3.495f, 0, 0));
  Steps(2);
  old.SetActive(false);
  Ball("New", Vec3(50, 0, 0));
  Steps(2);
  EXPECT_EQ(log.lines, (std::vector<std::string>{"Enter Old"}));
  EXPECT_EQ(physics.sensorContactCount(), 0u);
}

// Moves `post` to `to` when something enters its object's trigger.
class MoveOnEnter : public Component {
 public:
  void OnTriggerEnter(Collider&) override { post->transform().SetPosition(to); }
  GameObject* post = nullptr;
  Vec3 to{0};
};

TEST_F(SensorTest, StaticSolidsAreMetOnTheStepTheyAreMovedInEvenByACallback) {
  GameObject& post = Make("Post", Vec3(20, 0, 0));
  Sphere(post, 0.5f);
  GameObject& stone = Make("Stone", Vec3(-20, 0, 0));
  Sphere(stone, 0.5f);
  GameObject& zone = Make("Zone", Vec3(0, 0, 40));
  Sphere(zone, 1, true);
  auto& mover = Add<MoveOnEnter>(zone);
  mover.post = &post;
  mover.to = Vec3(1, 0, 0);
  GameObject& ball = Ball("Ball", Vec3(0, 0, 50));
  Steps(3);
  stone.transform().SetPosition(Vec3(-1, 0, 0));
  Steps(1);
  EXPECT_EQ(log.lines, (std::vector<std::string>{"Enter Stone"}));
  ball.transform().SetPosition(Vec3(0, 0, 40));
  Steps(1);  // the zone's call moves the post in after the sync
  EXPECT_EQ(log.lines, (std::vector<std::string>{"Enter Stone", "Enter Post"}));
  Steps(2);
  EXPECT_EQ(physics.sensorContactCount(), 2u);
}

TEST_F(SensorTest, SensorDeactivatedByACallbackHearsNothingMoreThatStep) {
  auto& vanish = sensorObject.AddComponent<OneShot>();
  auto& after = Add<TriggerLog>(sensorObject);
  for (int i = 0; i < 3; ++i) Ball("Target", Vec3(1, 0, 0.5f * i));
  Steps(2);
  EXPECT_EQ(vanish.hits, 1);
  EXPECT_EQ(log.lines, (std::vector<std::string>{"Enter Target"}));  // before Vanish
  EXPECT_TRUE(after.lines.empty());
  EXPECT_EQ(physics.sensorContactCount(), 0u);
}

TEST_F(SensorTest, ProximityQueryFindsOverlapsOnTheMask) {
  Ball("Near", Vec3(2, 0, 0));
  Ball("Other", Vec3(0, 0, 2)).SetLayer(9);
  Ball("Far", Vec3(20, 0, 0));
  Steps(1);
  std::vector<std::string> found;
  physics.proximity().ForEachNear(
      Vec3(1, 0, 1), 2, 1u, [&](Collider& c, uint32_t) { found.push_back(c.gameObject().name()); });
  std::sort(found.begin(), found.end());
  EXPECT_EQ(found, (std::vector<std::string>{"Near", "Unit"}));
}

// What a sensor's calls say it holds.
class Holdings : public Component {
 public:
  void OnTriggerEnter(Collider& c) override { EXPECT_TRUE(held.insert(&c).second); }
  void OnTriggerExit(Collider& c) override { EXPECT_EQ(held.erase(&c), 1u); }
  std::set<const Collider*> held;
};

TEST_F(SensorTest, CallsTrackTheExactOverlapsOfACrossingCrowdEveryStep) {
  // Two sides of static hit capsules, upright and lying, walk through each other; each
  // unit's 2.5 m sensor sees only the other side. Units leave the world and come back on
  // the way, for a while, for a step, or within one.
  constexpr int kSides = 9, kPerSide = 24;
  sensorObject.SetActive(false);  // the fixture's own
  CollisionLayers& layers = physics.layers();
  for (int side = 0; side < 2; ++side)
    for (int layer = 0; layer < CollisionLayers::kCount; ++layer)
      if (layer != kSides + 1 - side) layers.IgnoreCollision(kSides + 2 + side, layer);
  struct Walker {
    Transform* t;
    Holdings* holdings;
    int side;
  };
  std::vector<Walker> walkers;
  for (int i = 0; i < 2 * kPerSide; ++i) {
    const int side = i % 2, k = i / 2;
    GameObject& u = Make("U", Vec3(static_cast<float>(k % 8) * 1.3f, 0,
                                   (side ? 6.0f : -6.0f) + static_cast<float>(k / 8) * 0.9f));
    u.SetLayer(kSides + side);
    auto& hit = Add<CapsuleCollider>(u);
    hit.SetRadius(0.4f);
    hit.SetHeight(1.8f);
    if (k % 3 == 0) hit.SetDirection(Axis::X);
    GameObject& s = world.CreateObject("S", &u.transform());
    s.SetLayer(kSides + 2 + side);
    Add<SensorSphere>(s).SetRadius(2.5f);
    walkers.push_back({&u.transform(), &Add<Holdings>(s), side});
  }
  // Contacts with a unit that leaves end without exits.
  auto leave = [&](Walker& w) {
    w.t->gameObject().SetActive(false);
    const Collider* hit = w.t->gameObject().GetComponent<CapsuleCollider>();
    for (Walker& o : walkers)
      if (o.holdings) o.holdings->held.erase(hit);
    if (w.holdings) w.holdings->held.clear();
  };
  auto comeBack = [](Walker& w) { w.t->gameObject().SetActive(true); };
  int mismatches = 0, held = 0;
  for (int step = 0; step < 120; ++step) {
    for (size_t i = 0; i < walkers.size(); ++i) {
      Walker& w = walkers[i];
      if ((i % 5 == 1 && step == 40) || (i % 5 == 3 && step == 52)) leave(w);
      if ((i % 5 == 1 && step == 47) || (i % 5 == 3 && step == 53)) comeBack(w);
      if (i % 5 == 4 && step == 65) {
        leave(w);
        comeBack(w);
      }
    }
    // Halfway, every third sensor leaves the world; the others go on as before.
    if (step == 60)
      for (size_t i = 0; i < walkers.size(); i += 3) {
        walkers[i].holdings->gameObject().SetActive(false);
        walkers[i].holdings = nullptr;
      }
    for (const Walker& w : walkers) w.t->Translate(Vec3(0, 0, w.side ? -0.1f : 0.1f));
    physics.Step(0.02f);
    size_t contacts = 0;
    for (const Walker& w : walkers) contacts += w.holdings ? w.holdings->held.size() : 0;
    EXPECT_EQ(physics.sensorContactCount(), contacts);
    for (const Walker& w : walkers)
      for (const Walker& o : walkers) {
        if (!w.holdings || !w.t->gameObject().activeSelf()) continue;
        if (o.side == w.side || !o.t->gameObject().activeSelf()) continue;
        const auto& hit = *o.t->gameObject().GetComponent<CapsuleCollider>();
        const Vec3 axis = hit.direction() == Axis::X ? Vec3(0.5f, 0, 0) : Vec3(0, 0.5f, 0);
        const Vec3 d = w.t->position() - o.t->position();
        const float along = glm::clamp(glm::dot(d, axis) / glm::dot(axis, axis), -1.0f, 1.0f);
        const float gap = glm::length(d - axis * along) - (2.5f + 0.4f);
        if (std::abs(gap) < 1e-4f) continue;  // touching, within float noise either way
        const bool inside = gap < 0;
        held += inside;
        mismatches += inside != w.holdings->held.contains(&hit);
      }
  }
  EXPECT_EQ(mismatches, 0);
  EXPECT_GT(held, 1000);  // they did meet
}

TEST_F(SensorTest, AWarmStepAllocatesNothing) {
  // Two rows of units with sensors walking through each other, entering and leaving.
  std::vector<Transform*> walkers;
  for (int i = 0; i < 40; ++i) {
    GameObject& u = Ball("U", Vec3(static_cast<float>(i % 20) * 1.5f, 0, i < 20 ? -6.0f : 6.0f));
    GameObject& s = world.CreateObject("S", &u.transform());
    s.SetLayer(kSensors);
    Add<SensorSphere>(s).SetRadius(3);
    Add<TriggerLog>(s);
    walkers.push_back(&u.transform());
  }
  auto walk = [&](int steps) {
    for (int k = 0; k < steps; ++k) {
      for (size_t i = 0; i < walkers.size(); ++i)
        walkers[i]->Translate(Vec3(0, 0, i < 20 ? 0.1f : -0.1f));
      physics.Step(0.02f);
    }
  };
  walk(130);  // through each other and apart again: every buffer has grown
  for (Transform* t : walkers) t->Translate(Vec3(0, 0, 0) - Vec3(0, 0, t->position().z) * 2.0f);
  for (auto* s : world.FindObjectsOfType<TriggerLog>()) s->lines.reserve(1000);
  const size_t before = allocations;
  walk(130);
  EXPECT_EQ(allocations, before);
  EXPECT_GT(world.FindObjectsOfType<TriggerLog>().front()->lines.size(), 0u);
}

}  // namespace
}  // namespace sf::test
