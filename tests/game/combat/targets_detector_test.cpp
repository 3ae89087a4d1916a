#include "game/combat/targets_detector.h"

#include <gtest/gtest.h>

#include "engine/physics/sensor_sphere.h"
#include "game/combat/base_bot_ai.h"
#include "tests/game/combat/combat_stand_ins.h"
#include "tests/support/headless_harness.h"

namespace sf::testing {
namespace {

// A friendly unit at the origin whose detector sees 6 m around it.
struct TargetsDetectorTest : ::testing::Test {
  void SetUp() override {
    auto data = std::make_shared<NPCData>();
    data->triggerDistance = 6;
    owner.gameObject().AddComponent<BaseBotAI>().botData = data;
    GameObject& child = world().CreateObject("Detector", &owner.transform());
    // The radius is read in the first test before a frame has run, so the unit's data and this
    // sphere have to be in place when the detector is added.
    child.AddComponent<SensorSphere>();
    detector = &child.AddComponent<TargetsDetector>();
  }
  World& world() { return h.world(); }
  Live& Enemy(const std::string& name, Vec3 at) {
    return StandInBody(world(), name, FractionSide::Enemy, at);
  }
  void Step() { h.StepFrames(2); }
  std::vector<std::string> Listed() {
    std::vector<std::string> names;
    // The list holds IAlive pointers, and the cast leads back to the object's name. It relies on
    // each listed target being a Live, since a failed cast gives null.
    for (IAlive* t : detector->Targets())
      names.push_back(dynamic_cast<Live*>(t)->gameObject().name());
    return names;
  }

  // Has to stay above owner, whose initialiser calls world() and needs the harness built.
  HeadlessHarness h;
  Live& owner = StandInBody(world(), "Owner", FractionSide::Friend, Vec3(0));
  TargetsDetector* detector = nullptr;
};

TEST_F(TargetsDetectorTest, RadiusComesFromTheUnitsDataAndEmptyAnswersSafely) {
  EXPECT_FLOAT_EQ(detector->GetComponent<SensorSphere>()->radius(), 6);
  Step();
  EXPECT_FALSE(detector->IsHasTarget());  // the owner's own body is a friend
  // With nothing listed the answer is the zero vector, which is also a possible position, so
  // IsHasTarget is what tells the two apart.
  EXPECT_EQ(detector->NearestEnemyPos(), Vec3(0));
  EXPECT_EQ(detector->Side(), FractionSide::Friend);
}

TEST_F(TargetsDetectorTest, ListsInEntryOrderAndTiesGoToTheEarlierEntry) {
  Enemy("A", {3, 0, 0});
  Enemy("B", {0, 0, 3});
  Step();
  EXPECT_EQ(Listed(), (std::vector<std::string>{"A", "B"}));
  // A and B are both 3 m from the origin, and the tie stays with A.
  EXPECT_EQ(detector->NearestEnemyPos(), Vec3(3, 0, 0));
  Live& c = Enemy("C", {0, 0, 2});
  Step();
  EXPECT_EQ(Listed(), (std::vector<std::string>{"A", "B", "C"}));
  EXPECT_EQ(detector->NearestEnemyPos(), Vec3(0, 0, 2));
  // The aim point, not the body's own position, is what counts.
  GameObject& aim = world().CreateObject("Aim", &c.transform());
  // C's body stays at 2 m, but its aim point is now 2 + 5 = 7 m away, so A at 3 m is nearest
  // again.
  aim.transform().SetLocalPosition({0, 0, 5});
  c.hitPosition = &aim;
  EXPECT_EQ(detector->NearestEnemyPos(), Vec3(3, 0, 0));
}

TEST_F(TargetsDetectorTest, DeathExitAndReentry) {
  Live& a = Enemy("A", {2, 0, 0});
  Live& b = Enemy("B", {4, 0, 0});
  Step();
  // No step follows the hit: the death itself has to take B off the list.
  b.GetDamage(10);
  EXPECT_EQ(Listed(), (std::vector<std::string>{"A"}));
  EXPECT_EQ(b.OnDeadEvent().Count(), 0u);  // the detector dropped its subscription
  a.transform().SetPosition({20, 0, 0});
  Step();
  EXPECT_FALSE(detector->IsHasTarget());
  b.SetHealth(10);  // revived, as a unit taken from its pool again, and walking back in
  // B died inside the sphere, so it is first stepped outside to make its return a new entry.
  b.transform().SetPosition({30, 0, 0});
  Step();
  b.transform().SetPosition({4, 0, 0});
  Step();
  a.transform().SetPosition({2, 0, 0});
  Step();
  EXPECT_EQ(Listed(), (std::vector<std::string>{"B", "A"}));
  a.GetDamage(10);
  b.GetDamage(10);
  EXPECT_FALSE(detector->IsHasTarget());
}

TEST_F(TargetsDetectorTest, FriendsHealthOnAParentOnlyAndTheDeadAreNeverListed) {
  StandInBody(world(), "Friend", FractionSide::Friend, {2, 0, 0});
  // The health is on the parent and the collider on the child 2 m away, so this shows that the
  // detector does not climb from a collider to its parent.
  GameObject& parent = world().CreateObject("Parent");
  parent.AddComponent<Live>().fractionSide = FractionSide::Enemy;
  parent.GetComponent<Live>()->SetHealth(5);
  GameObject& hull = world().CreateObject("Hull", &parent.transform());
  hull.transform().SetPosition({0, 0, 2});
  hull.AddComponent<CharacterController>();
  Enemy("Dead", {-2, 0, 0}).GetDamage(10);
  Step();
  EXPECT_FALSE(detector->IsHasTarget());
}

TEST_F(TargetsDetectorTest, EntriesGoneWithoutAnExitAreDroppedAndNoneIsListedTwice) {
  Live& twice = Enemy("Twice", {2, 0, 0});
  twice.gameObject().AddComponent<SphereCollider>().SetRadius(0.6f);  // a second hit volume
  Live& hidden = Enemy("Hidden", {3, 0, 0});
  Live& destroyed = Enemy("Destroyed", {4, 0, 0});
  Step();
  EXPECT_EQ(Listed(), (std::vector<std::string>{"Twice", "Hidden", "Destroyed"}));
  // Neither body moves out of the sphere: one is switched off and the other destroyed.
  hidden.gameObject().SetActive(false);
  world().Destroy(destroyed.gameObject());
  h.StepFrames(1);
  EXPECT_EQ(Listed(), (std::vector<std::string>{"Twice"}));
  EXPECT_EQ(detector->NearestEnemyPos(), Vec3(2, 0, 0));
}

TEST_F(TargetsDetectorTest, ADisabledDetectorForgetsItsTargets) {
  Live& a = Enemy("A", {2, 0, 0});
  Step();
  detector->gameObject().SetActive(false);
  // A leaves while the detector is off, so a list kept from before would still name it afterwards.
  a.transform().SetPosition({30, 0, 0});
  Step();
  detector->gameObject().SetActive(true);
  Step();
  EXPECT_FALSE(detector->IsHasTarget());
  EXPECT_EQ(a.OnDeadEvent().Count(), 0u);
}

}  // namespace
}  // namespace sf::testing
