#include "engine/anim/animator.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/anim/animation_system.h"
#include "engine/camera/camera.h"
#include "engine/core/log.h"
#include "engine/inject/member_table.h"
#include "engine/scene/world.h"

namespace sf {
namespace {

constexpr double kDt = 1.0 / 60;

// Counts the handler calls of the firing frames, with the state time at each call.
class Gunner : public Component {
 public:
  void Shoot() { shots.push_back(animator->GetCurrentStateInfo(0).normalizedTime); }
  void Stop() {
    if (stopsLeft-- > 0) animator->SetEnabled(false);
  }
  void Members(MemberTable& t) override {
    t.Handler("Shoot", &Gunner::Shoot);
    t.Handler("Stop", &Gunner::Stop);
  }
  Animator* animator = nullptr;
  std::vector<float> shots;
  int stopsLeft = 1;
};

// A constant clip: the bone "Arm" at (x, 0, 0).
AnimationClip Hold(const char* name, float x, float length = 1, bool loop = true) {
  AnimationClip clip(name, length, loop);
  clip.AddPositionKey("Arm", 0, Vec3(x, 0, 0));
  return clip;
}

AnimatorStateDesc StateOf(const char* name, const char* clip, std::string speedParameter = {}) {
  return {.name = name, .clip = clip, .speedParameter = std::move(speedParameter)};
}

class AnimatorTest : public ::testing::Test {
 protected:
  AnimatorTest() : world(WorldOptions{.frameDt = kDt}) {
    GameObject& root = world.CreateObject("Soldier");
    arm = &world.CreateObject("Arm", &root.transform()).transform();
    gunner = &root.AddComponent<Gunner>();
    animator = &root.AddComponent<Animator>();
    gunner->animator = animator;
  }

  // States "Idle" (Arm x = 0, 1 s), "Move" (x = 1, 1 s), "Long" (x = 2, 4 s) and a
  // "Shoot" clip of 1 s firing at 0.25 whose speed follows "attackSpeed".
  std::shared_ptr<AnimatorController> Standard() {
    auto c = std::make_shared<AnimatorController>();
    c->AddParameter("attackSpeed", 1);
    c->AddClip(Hold("Idle", 0));
    c->AddClip(Hold("Move", 1));
    c->AddClip(Hold("Long", 2, 4));
    AnimationClip shoot = Hold("Shoot", 3);
    shoot.AddEvent(0.25f, "Shoot");
    c->AddClip(std::move(shoot));
    const int base = c->AddLayer("Base");
    for (const char* s : {"Idle", "Move", "Long"}) c->AddState(base, StateOf(s, s));
    c->AddState(base, StateOf("Shoot", "Shoot", "attackSpeed"));
    return c;
  }
  // One looping second moving the bone from x = 0 to 1, firing at 0.26.
  static std::shared_ptr<AnimatorController> Ramp(const char* bone) {
    auto c = std::make_shared<AnimatorController>();
    AnimationClip ramp("Ramp", 1, true);
    ramp.AddPositionKey(bone, 0, Vec3(0)).AddPositionKey(bone, 1, Vec3(1, 0, 0));
    ramp.AddEvent(0.26f, "Shoot");
    c->AddClip(std::move(ramp));
    c->AddState(c->AddLayer("Base"), StateOf("Ramp", "Ramp"));
    return c;
  }
  void Use(std::shared_ptr<const AnimatorController> c) { animator->SetController(std::move(c)); }
  float armX() const { return arm->localPosition().x; }

  LogCapture log;
  World world;
  Transform* arm;
  Gunner* gunner;
  Animator* animator;
  const int32_t idle = Animator::StringToHash("Idle"), move = Animator::StringToHash("Move"),
                longState = Animator::StringToHash("Long"), shoot = Animator::StringToHash("Shoot");
};

TEST(StringToHashTest, IsFnv1aAndStableAcrossBuilds) {
  // Published FNV-1a vectors: a change of algorithm would break hashes stored in data.
  EXPECT_EQ(static_cast<uint32_t>(StringToHash("")), 0x811c9dc5u);
  EXPECT_EQ(static_cast<uint32_t>(StringToHash("a")), 0xe40c292cu);
  EXPECT_EQ(static_cast<uint32_t>(StringToHash("foobar")), 0xbf9cf968u);
  static_assert(Animator::StringToHash("Idle") == StringToHash("Idle"),
                "usable in constant expressions");
  const char* names[] = {"Idle", "Move", "Shoot", "FlyMotion", "Sit", "Open"};
  for (const char* a : names)
    for (const char* b : names)
      if (a != b) {
        EXPECT_NE(StringToHash(a), StringToHash(b)) << a << " " << b;
      }
}

TEST_F(AnimatorTest, CrossFadeWeightsGrowLinearlyOverTheTargetsNormalisedLength) {
  Use(Standard());
  world.Frame();
  EXPECT_FLOAT_EQ(armX(), 0);
  animator->CrossFade(move, 0.5f);  // Move lasts 1 s: a fade of 0.5 s, 30 frames
  for (int f = 1; f < 30; ++f) {
    world.Frame();
    ASSERT_TRUE(animator->IsInTransition(0)) << f;
    EXPECT_NEAR(armX(), f / 30.0, 1e-4) << f;
    EXPECT_NEAR(animator->GetAnimatorTransitionInfo(0).normalizedTime, f / 30.0, 1e-4);
    EXPECT_TRUE(animator->GetCurrentStateInfo(0).IsName("Idle"));
    EXPECT_TRUE(animator->GetNextStateInfo(0).IsName("Move"));
  }
  world.Frame();
  EXPECT_FALSE(animator->IsInTransition(0));
  EXPECT_TRUE(animator->GetCurrentStateInfo(0).IsName("Move"));
  EXPECT_FLOAT_EQ(armX(), 1);
  // The target, not the source, sets the length: a quarter of Long's 4 s is 1 s.
  animator->CrossFade(longState, 0.25f);
  world.Frame();
  EXPECT_NEAR(animator->GetAnimatorTransitionInfo(0).duration, 1.0f, 1e-6);
  EXPECT_NEAR(armX(), 1 + 1.0 / 60, 1e-4);
}

TEST_F(AnimatorTest, RepeatedRequestsDoNotRestartAndMidFadeRequestsStartFromTheBlend) {
  Use(Standard());
  animator->CrossFade(move, 0.5f);
  world.StepFrames(10);
  animator->CrossFade(move, 0.5f);  // the state being faded to: the fade goes on
  world.Frame();
  EXPECT_NEAR(armX(), 11 / 30.0, 1e-4);

  world.StepFrames(30);
  const float before = animator->GetCurrentStateInfo(0).normalizedTime;
  animator->CrossFade(move, 0.5f);  // the playing state: nothing happens
  world.Frame();
  EXPECT_FALSE(animator->IsInTransition(0));
  EXPECT_NEAR(animator->GetCurrentStateInfo(0).normalizedTime, before + 1.0 / 60, 1e-5);

  // Move -> Idle for 3 frames (the arm at 0.9), then Long: the new fade starts from the
  // blend as it stood, without a jump, and names the side that weighed more.
  animator->CrossFade(idle, 0.5f);
  world.StepFrames(3);
  EXPECT_NEAR(armX(), 0.9, 1e-4);
  animator->CrossFade(longState, 0.125f);  // 0.5 s
  world.Frame();
  EXPECT_TRUE(animator->GetCurrentStateInfo(0).IsName("Move"));
  EXPECT_NEAR(armX(), 0.9 + (2 - 0.9) / 30, 1e-4);
  world.StepFrames(20);
  EXPECT_NEAR(armX(), 0.9 + (2 - 0.9) * 21 / 30, 1e-4);
  // Past the middle the faded-to side names the blend.
  animator->CrossFade(idle, 0.25f);
  EXPECT_TRUE(animator->GetCurrentStateInfo(0).IsName("Long"));
  EXPECT_TRUE(animator->GetNextStateInfo(0).IsName("Idle"));
  const float frozen = 0.9f + (2 - 0.9f) * 21 / 30;
  world.Frame();
  EXPECT_NEAR(armX(), frozen * (1 - 1.0 / 15), 1e-4);
  world.StepFrames(14);
  EXPECT_FALSE(animator->IsInTransition(0));
  EXPECT_FLOAT_EQ(armX(), 0);
}

TEST_F(AnimatorTest, PlayJumpsAtOnceAndAZeroDurationFadeIsAJump) {
  Use(Standard());
  animator->CrossFade(move, 0.5f);
  world.StepFrames(5);
  animator->Play(longState, 0, 0.5f);
  EXPECT_FALSE(animator->IsInTransition(0));
  world.Frame();
  EXPECT_FLOAT_EQ(armX(), 2);
  EXPECT_NEAR(animator->GetCurrentStateInfo(0).normalizedTime, 0.5 + 1.0 / 240, 1e-5);
  animator->CrossFade(idle, 0);
  world.Frame();
  EXPECT_FLOAT_EQ(armX(), 0);
  animator->CrossFadeInFixedTime(move, 0.1f);  // seconds, whatever the length
  world.StepFrames(3);
  EXPECT_NEAR(armX(), 0.5, 1e-4);
}

struct EventCase {
  const char* name;
  bool loop;
  float eventTime;
  double frameDt;
  double seconds;
  size_t expected;
};

class AnimatorEventTest : public ::testing::TestWithParam<EventCase> {};

TEST_P(AnimatorEventTest, EventsFireOncePerLoopAtTheirTime) {
  const EventCase& c = GetParam();
  World world(WorldOptions{.frameDt = c.frameDt});
  GameObject& root = world.CreateObject("Unit");
  world.CreateObject("Arm", &root.transform());
  Gunner& gunner = root.AddComponent<Gunner>();
  Animator& animator = root.AddComponent<Animator>();
  gunner.animator = &animator;
  auto controller = std::make_shared<AnimatorController>();
  AnimationClip clip = Hold("Shoot", 0, 1, c.loop);
  clip.AddEvent(c.eventTime, "Shoot");
  controller->AddClip(std::move(clip));
  controller->AddState(controller->AddLayer("Base"), StateOf("Shoot", "Shoot"));
  animator.SetController(controller);
  world.StepSeconds(c.seconds);
  ASSERT_EQ(gunner.shots.size(), c.expected);
  // Each call comes in the first frame at or past the event's time in its loop.
  for (size_t k = 0; k < gunner.shots.size(); ++k) {
    EXPECT_GE(gunner.shots[k], k + c.eventTime - 1e-4) << k;
    EXPECT_LT(gunner.shots[k], k + c.eventTime + c.frameDt + 1e-4) << k;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, AnimatorEventTest,
    ::testing::Values(EventCase{"QuarterEveryLoop", true, 0.25f, kDt, 3.1, 3},
                      EventCase{"AtStartIncludingTheFirstFrame", true, 0.0f, kDt, 2.5, 3},
                      EventCase{"AtTheEnd", true, 1.0f, kDt, 2.5, 2},
                      EventCase{"FramesThatSkipOverTheEvent", true, 0.5f, 0.4, 4.0, 4},
                      EventCase{"OneFrameSpanningSeveralLoops", true, 0.3f, 2.5, 2.5, 3},
                      EventCase{"OnceWithoutLooping", false, 0.5f, kDt, 3.0, 1},
                      EventCase{"AtTheEndWithoutLooping", false, 1.0f, kDt, 3.0, 1}),
    [](const auto& c) { return std::string(c.param.name); });

TEST_F(AnimatorTest, SpeedParameterAndPlaybackSpeedScaleStateTime) {
  Use(Standard());
  animator->Play(shoot);
  animator->SetFloat("attackSpeed", 2);
  world.StepSeconds(2);  // 4 loops at double speed
  EXPECT_EQ(gunner->shots.size(), 4u);
  EXPECT_NEAR(animator->GetCurrentStateInfo(0).normalizedTime, 4, 1e-3);
  EXPECT_FLOAT_EQ(animator->GetCurrentStateInfo(0).speed, 2);
  animator->SetSpeed(0);
  world.StepSeconds(1);
  EXPECT_NEAR(animator->GetCurrentStateInfo(0).normalizedTime, 4, 1e-3);
  EXPECT_EQ(gunner->shots.size(), 4u);
  animator->SetSpeed(0.5f);  // x attackSpeed 2: one loop a second
  world.StepSeconds(1);
  EXPECT_EQ(gunner->shots.size(), 5u);
  animator->SetSpeed(-0.5f);  // backwards from 5 to 4 passes 4.25 once more
  world.StepSeconds(1);
  EXPECT_NEAR(animator->GetCurrentStateInfo(0).normalizedTime, 4, 1e-3);
  EXPECT_EQ(gunner->shots.size(), 6u);
}

TEST_F(AnimatorTest, EventsDuringACrossFadeComeFromBothSidesOnce) {
  Use(Standard());
  animator->Play(shoot);
  world.StepSeconds(0.1);
  animator->CrossFade(idle, 0.5f);  // Shoot still weighs something at 0.25
  world.StepSeconds(1);
  EXPECT_EQ(gunner->shots.size(), 1u);
  animator->CrossFade(shoot, 0.5f, 0, 0.2f);  // fading in: its event fires at 0.25
  world.StepFrames(4);
  EXPECT_EQ(gunner->shots.size(), 2u);
}

TEST_F(AnimatorTest, DisabledAnimatorKeepsItsPoseAndTime) {
  Use(Standard());
  animator->CrossFade(move, 0.5f);
  world.StepFrames(15);
  const float pose = armX();
  animator->SetEnabled(false);
  world.StepSeconds(1);
  EXPECT_FLOAT_EQ(armX(), pose);
  EXPECT_NEAR(animator->GetAnimatorTransitionInfo(0).normalizedTime, 0.5f, 1e-4);
  arm->SetLocalPosition(Vec3(7, 0, 0));  // nothing overwrites others' moves meanwhile
  world.Frame();
  EXPECT_FLOAT_EQ(armX(), 7);
  animator->SetEnabled(true);
  world.Frame();
  EXPECT_NEAR(armX(), 16 / 30.0, 1e-4);
}

// A still pose is written once, but again after anything else may have moved the bones.
TEST_F(AnimatorTest, AStillPoseIsWrittenAgainAfterTheAnimatorWasOffOrHidden) {
  Use(Standard());
  animator->Play(move);
  world.Frame();
  animator->SetEnabled(false);
  arm->SetLocalPosition(Vec3(7, 0, 0));
  animator->SetEnabled(true);
  world.Frame();
  EXPECT_FLOAT_EQ(armX(), 1);
  GameObject& body = arm->gameObject();
  body.SetActive(false);  // the only bone's object hides the whole skeleton
  world.Frame();
  arm->SetLocalPosition(Vec3(7, 0, 0));
  body.SetActive(true);
  world.Frame();
  EXPECT_FLOAT_EQ(armX(), 1);
}

TEST_F(AnimatorTest, HandlersRunOnEveryComponentThatDeclaresThemAndMayStopTheAnimator) {
  Gunner& second = animator->gameObject().AddComponent<Gunner>();
  second.animator = animator;
  auto c = std::make_shared<AnimatorController>();
  AnimationClip clip = Hold("Burst", 0);
  clip.AddEvent(0.1f, "Shoot")
      .AddEvent(0.2f, "Stop")
      .AddEvent(0.3f, "Shoot")
      .AddEvent(0.4f, "Reload");
  c->AddClip(std::move(clip));
  c->AddState(c->AddLayer("Base"), StateOf("Burst", "Burst"));
  Use(c);
  world.StepSeconds(0.15);
  EXPECT_EQ(gunner->shots.size(), 1u);
  EXPECT_EQ(second.shots.size(), 1u);
  world.Destroy(second);
  world.Frame();
  // One long frame passes Stop, Shoot and Reload: Stop switches the animator off first.
  animator->Step(0.3f);
  EXPECT_FALSE(animator->enabled());
  EXPECT_EQ(gunner->shots.size(), 1u);
  EXPECT_FALSE(log.Contains("Reload"));
  animator->SetEnabled(true);
  world.StepSeconds(1);
  EXPECT_EQ(gunner->shots.size(), 3u);
  EXPECT_EQ(log.Count("no component handles event \"Reload\" of clip \"Burst\""), 1u);
}

TEST_F(AnimatorTest, TwoParameterBlendTreeFollowsItsParameters) {
  auto c = std::make_shared<AnimatorController>();
  c->AddParameter("xVelocity");
  c->AddParameter("zVelocity");
  c->AddClip(Hold("Hover", 0));
  c->AddClip(Hold("Forward", 1));
  c->AddClip(Hold("Right", 2));
  c->AddState(c->AddLayer("Base"),
              {.name = "FlyMotion",
               .blendParameters = {"xVelocity", "zVelocity"},
               .blendChildren = {{"Hover", {0, 0}}, {"Forward", {0, 1}}, {"Right", {1, 0}}}});
  Use(c);
  world.Frame();
  EXPECT_FLOAT_EQ(armX(), 0);
  animator->SetFloat("zVelocity", 1);
  world.Frame();
  EXPECT_NEAR(armX(), 1, 1e-5);
  animator->SetFloat("zVelocity", 0.5f);
  world.Frame();
  EXPECT_NEAR(armX(), 0.5, 1e-5);
  animator->SetFloat("zVelocity", 0);
  animator->SetFloat("xVelocity", 1);
  world.Frame();
  EXPECT_NEAR(armX(), 2, 1e-5);
}

TEST_F(AnimatorTest, UpperLayerOverridesOnlyWhatItAnimatesByItsWeight) {
  Transform* head = &world.CreateObject("Head", &animator->transform()).transform();
  head->SetLocalPosition(Vec3(0, 5, 0));
  auto c = std::make_shared<AnimatorController>();
  c->AddClip(Hold("Walk", 1));
  AnimationClip aim("Aim", 1, true);
  aim.AddPositionKey("Arm", 0, Vec3(3, 0, 0)).AddRotationKey("Head", 0, AngleAxis(90, kUp));
  c->AddClip(std::move(aim));
  c->AddState(c->AddLayer("Base"), StateOf("Walk", "Walk"));
  const int upper = c->AddLayer("Upper", 0.5f);
  c->AddState(upper, StateOf("Aim", "Aim"));
  Use(c);
  world.Frame();
  EXPECT_NEAR(armX(), 2, 1e-5);
  EXPECT_NEAR(glm::degrees(glm::angle(head->localRotation())), 45, 1e-2);
  EXPECT_EQ(head->localPosition(), Vec3(0, 5, 0));  // no clip moves it: never written
  animator->SetLayerWeight(animator->GetLayerIndex("Upper"), 0);
  world.Frame();
  EXPECT_NEAR(armX(), 1, 1e-5);
  // A base-layer channel no playing clip animates returns to the rest pose.
  EXPECT_NEAR(glm::angle(head->localRotation()), 0, 1e-3);
}

TEST_F(AnimatorTest, BadRequestsAreLoggedAndChangeNothing) {
  animator->Play(idle);  // no controller yet
  Use(Standard());
  world.Frame();
  animator->CrossFade(Animator::StringToHash("Dance"), 0.25f);
  animator->CrossFade(move, 0.25f, 3);
  animator->SetFloat("speedd", 2);
  animator->SetFloat("attackSpeed", std::nanf(""));
  animator->CrossFade(move, std::numeric_limits<float>::infinity());
  world.Frame();
  EXPECT_EQ(animator->GetFloat("attackSpeed"), 1);
  EXPECT_TRUE(animator->GetCurrentStateInfo(0).IsName("Move"));  // the infinite fade became a jump
  EXPECT_FALSE(animator->IsInTransition(0));
  EXPECT_TRUE(log.Contains("Play without a controller"));
  EXPECT_TRUE(log.Contains("layer 0 has no state"));
  EXPECT_TRUE(log.Contains("on layer 3, which does not exist"));
  EXPECT_TRUE(log.Contains("no parameter"));
  EXPECT_TRUE(log.Contains("parameter \"attackSpeed\" cannot be nan"));
  EXPECT_TRUE(log.Contains("cross-fade duration inf is not a number"));
}

TEST_F(AnimatorTest, MissingOrDestroyedBonesAreSkipped) {
  auto c = Standard();
  AnimationClip extra("Wave", 1, true);
  extra.AddPositionKey("Hand", 0, Vec3(1, 0, 0));
  c->AddClip(std::move(extra));
  Use(c);
  world.Frame();
  EXPECT_TRUE(log.Contains("Animator on \"Soldier\": no bone \"Hand\""));
  animator->CrossFade(move, 0.5f);
  world.Destroy(arm->gameObject());
  world.StepFrames(40);
  EXPECT_TRUE(animator->GetCurrentStateInfo(0).IsName("Move"));
}

// Records what the bone shows in Update and LateUpdate of each frame.
class PoseWatcher : public Component {
 public:
  void Update() override { inUpdate.push_back(arm->localPosition().x); }
  void LateUpdate() override { inLateUpdate.push_back(arm->localPosition().x); }
  Transform* arm = nullptr;
  std::vector<float> inUpdate, inLateUpdate;
};

TEST_F(AnimatorTest, PosesAreWrittenAfterUpdateAndBeforeLateUpdate) {
  PoseWatcher& watcher = world.CreateObject("Watcher").AddComponent<PoseWatcher>();
  watcher.arm = arm;
  Use(Standard());
  animator->Play(move);
  world.StepFrames(2);
  EXPECT_EQ(watcher.inUpdate, (std::vector<float>{0, 1}));
  EXPECT_EQ(watcher.inLateUpdate, (std::vector<float>{1, 1}));
  EXPECT_EQ(world.Get<AnimationSystem>().count(), 1u);
  animator->gameObject().SetActive(false);
  EXPECT_EQ(world.Get<AnimationSystem>().count(), 0u);
}

TEST_F(AnimatorTest, FarFromTheCameraBonesMoveInTurnsButEventsKeepTheirFrames) {
  world.CreateObject("Camera").AddComponent<Camera>();
  Use(Ramp("Arm"));
  animator->transform().SetPosition(Vec3(0, 0, 100));
  int moves = 0;
  for (int f = 1; f <= 60; ++f) {
    const float before = armX();
    world.Frame();
    moves += armX() != before;
    // The firing frame is the one that passes the event, as near the camera.
    EXPECT_EQ(gunner->shots.size(), f >= 16 ? 1u : 0u) << f;
  }
  EXPECT_EQ(moves, 60 / AnimationSystem::kFarPoseInterval);
  ASSERT_EQ(gunner->shots.size(), 1u);
  EXPECT_NEAR(gunner->shots[0], 16 / 60.0, 1e-4);
  // Near again: every frame from its next turn on.
  animator->transform().SetPosition(Vec3(0, 0, 10));
  for (int f = 1; f <= AnimationSystem::kFarPoseInterval; ++f) world.Frame();
  for (int f = 1; f <= 4; ++f) {
    world.Frame();
    EXPECT_NEAR(armX(), (60 + AnimationSystem::kFarPoseInterval + f) / 60.0 - 1, 1e-4) << f;
  }
}

// Bones below one hidden object matter to no picture: they keep their pose while time and
// events go on, and take the pose of the moment on the first frame they are shown again.
TEST_F(AnimatorTest, BonesOfAHiddenSkeletonAreLeftUntilItIsShown) {
  GameObject& root = world.CreateObject("Rifleman");
  GameObject& skeleton = world.CreateObject("Skeleton", &root.transform());
  Transform& hand = world.CreateObject("Arm", &skeleton.transform()).transform();
  auto& rifleman = root.AddComponent<Gunner>();
  rifleman.animator = &root.AddComponent<Animator>();
  rifleman.animator->SetController(Ramp("Skeleton/Arm"));
  world.Frame();
  skeleton.SetActive(false);
  hand.SetLocalPosition(Vec3(7, 0, 0));
  world.StepFrames(29);
  EXPECT_FLOAT_EQ(hand.localPosition().x, 7);
  EXPECT_EQ(rifleman.shots.size(), 1u);
  skeleton.SetActive(true);
  world.Frame();
  EXPECT_NEAR(hand.localPosition().x, 31 / 60.0, 1e-4);
}

// What a caller can read of an animator: every event call and the answers to its queries,
// each with the frame it came in.
class Reader : public Component {
 public:
  void Shoot() { Note(-1); }
  void Note(float mark) {
    const AnimatorStateInfo now = animator->GetCurrentStateInfo(0);
    const AnimatorStateInfo next = animator->GetNextStateInfo(0);
    seen.push_back({static_cast<float>(world().clock().frameCount()), mark,
                    static_cast<float>(now.shortNameHash), now.normalizedTime, now.speed,
                    static_cast<float>(next.shortNameHash), next.normalizedTime,
                    animator->GetAnimatorTransitionInfo(0).normalizedTime});
  }
  void Members(MemberTable& t) override { t.Handler("Shoot", &Reader::Shoot); }
  Animator* animator = nullptr;
  std::vector<std::vector<float>> seen;
};

// A far animator steps only some frames and catches up when asked or told something:
// it must read exactly as one stepped every frame, fire in the same frames, and show the
// same pose whenever it poses.
TEST(FarAnimatorTest, ReadsAsAnAnimatorSteppedEveryFrame) {
  World world(WorldOptions{.frameDt = kDt});
  world.CreateObject("Camera").AddComponent<Camera>();
  auto c = std::make_shared<AnimatorController>();
  c->AddParameter("attackSpeed", 1);
  AnimationClip walk("Walk", 0.9f, true);
  walk.AddPositionKey("Arm", 0, Vec3(0)).AddPositionKey("Arm", 0.9f, Vec3(1, 0, 0));
  c->AddClip(std::move(walk));
  AnimationClip fire("Fire", 1, true);
  fire.AddPositionKey("Arm", 0, Vec3(2, 0, 0)).AddPositionKey("Arm", 1, Vec3(3, 0, 0));
  fire.AddEvent(0.25f, "Shoot").AddEvent(0.7f, "Shoot");
  c->AddClip(std::move(fire));
  const int base = c->AddLayer("Base");
  c->AddState(base, StateOf("Walk", "Walk"));
  c->AddState(base, StateOf("Fire", "Fire", "attackSpeed"));
  struct Unit {
    Transform* arm;
    Animator* animator;
    Reader* reader;
  };
  auto make = [&](float z) {
    GameObject& root = world.CreateObject("Unit");
    root.transform().SetPosition(Vec3(0, 0, z));
    Unit u{&world.CreateObject("Arm", &root.transform()).transform(), nullptr,
           &root.AddComponent<Reader>()};
    u.animator = u.reader->animator = &root.AddComponent<Animator>();
    u.animator->SetController(c);
    return u;
  };
  const Unit near = make(10), far = make(100);
  const int32_t walkHash = Animator::StringToHash("Walk"),
                fireHash = Animator::StringToHash("Fire");
  int posedFrames = 0;
  for (int f = 1; f <= 300; ++f) {
    for (const Unit& u : {near, far}) {
      Animator& a = *u.animator;
      if (f == 20) a.CrossFade(fireHash, 0.5f);
      if (f == 90) a.SetFloat("attackSpeed", 1.7f);
      if (f == 130) a.CrossFade(walkHash, 0.25f);
      if (f == 134) a.CrossFade(fireHash, 0.3f);  // from the blend as it stands
      if (f == 180) a.SetSpeed(0.5f);
      if (f == 185) a.CrossFade(walkHash, 0.5f);  // a fade at half speed
      if (f == 200) a.SetEnabled(false);
      if (f == 211) a.SetEnabled(true);
      if (f >= 250 && f < 254) a.Play(fireHash, 0, 0.24f);  // due in the first frame
      if (f % 7 == 3) u.reader->Note(static_cast<float>(f));
    }
    const float farBefore = far.arm->localPosition().x;
    world.Frame();
    if (far.arm->localPosition().x != farBefore) {
      ++posedFrames;
      EXPECT_EQ(far.arm->localPosition(), near.arm->localPosition()) << f;
    }
  }
  EXPECT_GT(posedFrames, 40);
  EXPECT_LT(posedFrames, 300 / 2);  // posed in turns, so it really was far
  EXPECT_EQ(far.reader->seen, near.reader->seen);
  EXPECT_GT(near.reader->seen.size(), 50u);
}

}  // namespace
}  // namespace sf
