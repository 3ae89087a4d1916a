/*
 * Tests when a world calls component hooks and how it finds, destroys and parents objects. Most
 * checks use a component that notes each hook in a shared list, which a test compares with the
 * expected sequence after creating, activating or stepping something. The fixture owns that list
 * and connects it for the length of one test. Other tests cover lookups by type, per-world
 * singletons, a template builder that throws, and transform parenting.
 */
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/scene/world.h"
#include "tests/support/headless_harness.h"

namespace sf {
namespace {

// Null outside a LifecycleTest, in which case Note drops the entry.
std::vector<std::string>* g_calls = nullptr;
void Note(const std::string& s) {
  if (g_calls) g_calls->push_back(s);
}

struct Recorder : Component {
  std::string tag;
  explicit Recorder(std::string t) : tag(std::move(t)) {}
  void Awake() override { Note(tag + ".Awake"); }
  void OnEnable() override { Note(tag + ".OnEnable"); }
  void Start() override { Note(tag + ".Start"); }
  void Update() override { Note(tag + ".Update"); }
  void FixedUpdate() override { Note(tag + ".FixedUpdate"); }
  void LateUpdate() override { Note(tag + ".LateUpdate"); }
  void OnDisable() override { Note(tag + ".OnDisable"); }
  void OnDestroy() override { Note(tag + ".OnDestroy"); }
};

struct LifecycleTest : ::testing::Test {
  std::vector<std::string> calls;
  // Declared after the list, so the world is destroyed before the strings its hooks write to.
  testing::HeadlessHarness h;
  LifecycleTest() { g_calls = &calls; }
  // The destructor body runs before the members are destroyed, so hooks called while the world is
  // torn down are not noted.
  ~LifecycleTest() override { g_calls = nullptr; }
  World& w() { return h.world(); }
};

TEST_F(LifecycleTest, HooksRunInFrameOrder) {
  GameObject& go = w().CreateObject("a");
  go.AddComponent<Recorder>("a");
  // On an active object both hooks run inside AddComponent; Start waits for the next frame.
  EXPECT_EQ(calls, (std::vector<std::string>{"a.Awake", "a.OnEnable"}));
  calls.clear();
  w().Frame();  // 1/60 s: no fixed step yet
  EXPECT_EQ(calls, (std::vector<std::string>{"a.Start", "a.Update", "a.LateUpdate"}));
  calls.clear();
  w().Frame();  // 2/60 s holds one 0.02 s step
  EXPECT_EQ(calls, (std::vector<std::string>{"a.FixedUpdate", "a.Update", "a.LateUpdate"}));
  calls.clear();
  w().Destroy(go);
  EXPECT_TRUE(calls.empty());  // deferred to the end of the frame
  w().Frame();
  EXPECT_EQ(calls.back(), "a.OnDestroy");
  // Only the tail of the list is compared, because the frame can note other hooks before it
  // reaches the deferred destruction.
  EXPECT_EQ(calls[calls.size() - 2], "a.OnDisable");
  EXPECT_EQ(w().objectCount(), 0u);
}

TEST_F(LifecycleTest, InactiveObjectAwakesOnFirstActivationAndStartsOnce) {
  GameObject& go = w().CreateObject("a");
  go.SetActive(false);
  go.AddComponent<Recorder>("a");
  w().Frame();
  EXPECT_TRUE(calls.empty());
  go.SetActive(true);
  w().Frame();
  go.SetActive(false);
  go.SetActive(true);
  w().Frame();
  // The first frame finds the object inactive and notes nothing. The second runs Start ahead of
  // the physics step. Switching off and on before the third gives OnDisable and OnEnable but no
  // second Awake or Start. Elapsed time is 2/60 s and then 3/60 s, which hold one and two steps of
  // 0.02 s, so each of these frames runs one.
  EXPECT_EQ(calls,
            (std::vector<std::string>{"a.Awake", "a.OnEnable", "a.Start", "a.FixedUpdate",
                                      "a.Update", "a.LateUpdate", "a.OnDisable", "a.OnEnable",
                                      "a.FixedUpdate", "a.Update", "a.LateUpdate"}));
}

// The target must be set before Awake runs. On an active object AddComponent would call Awake at
// once with a null target, so users of this type add it while the object is inactive.
struct DeactivatesInAwake : Component {
  GameObject* target = nullptr;
  void Awake() override {
    Note("d.Awake");
    target->SetActive(false);
  }
};

TEST_F(LifecycleTest, ActivationChangedInsideHooks) {
  // A parent's Awake deactivates its child: the child's components never wake.
  GameObject& parent = w().CreateObject("p");
  parent.SetActive(false);
  GameObject& child = w().CreateObject("c", &parent.transform());
  child.AddComponent<Recorder>("c");
  parent.AddComponent<DeactivatesInAwake>().target = &child;
  parent.SetActive(true);
  EXPECT_EQ(calls, (std::vector<std::string>{"d.Awake"}));
  // A component that deactivates its own object in Awake gets no OnEnable.
  calls.clear();
  GameObject& self = w().CreateObject("s");
  self.SetActive(false);
  self.AddComponent<DeactivatesInAwake>().target = &self;
  self.AddComponent<Recorder>("s");
  self.SetActive(true);
  // The recorder on the same object comes after the deactivating component, so it doesn't wake
  // either.
  EXPECT_EQ(calls, (std::vector<std::string>{"d.Awake"}));
  calls.clear();
  // Awake runs once per component, so the deactivating one stays quiet this time, the object
  // remains active and the recorder wakes at last.
  self.SetActive(true);
  EXPECT_EQ(calls, (std::vector<std::string>{"s.Awake", "s.OnEnable"}));
}

TEST_F(LifecycleTest, DisabledComponentAwakesButGetsNoEnableOrUpdate) {
  GameObject& go = w().CreateObject("a");
  go.SetActive(false);
  auto& r = go.AddComponent<Recorder>("a");
  r.SetEnabled(false);
  go.SetActive(true);
  w().StepFrames(3);
  EXPECT_EQ(calls, (std::vector<std::string>{"a.Awake"}));
  calls.clear();
  // Awake followed the object's activation, but Start was held back until now. Four frames make
  // 4/60 s, which holds three steps against two after the third frame, hence one FixedUpdate here.
  r.SetEnabled(true);
  w().Frame();
  EXPECT_EQ(calls, (std::vector<std::string>{"a.OnEnable", "a.Start", "a.FixedUpdate", "a.Update",
                                             "a.LateUpdate"}));
}

TEST_F(LifecycleTest, TemplateTreeWakesAfterItIsBuiltInHierarchyOrder) {
  w().templates().Register("Unit", [](GameObject& root) {
    root.AddComponent<Recorder>("root");
    GameObject& child = root.world().CreateObject("child", &root.transform());
    child.AddComponent<Recorder>("child");
    Note("built");
  });
  GameObject* go = w().Instantiate("Unit", nullptr, {1, 2, 3}, kIdentity);
  ASSERT_NE(go, nullptr);
  // Nothing wakes while the builder is still adding parts, so an Awake can rely on the whole tree.
  // The root gets both of its hooks before the child gets its first.
  EXPECT_EQ(calls, (std::vector<std::string>{"built", "root.Awake", "root.OnEnable", "child.Awake",
                                             "child.OnEnable"}));
  EXPECT_EQ(go->transform().position(), Vec3(1, 2, 3));
  EXPECT_EQ(go->GetComponentsInChildren<Recorder>().size(), 2u);
  h.ExpectError("Unknown template \"Missing\"");
  EXPECT_EQ(w().Instantiate("Missing", nullptr, {}, kIdentity), nullptr);
}

TEST_F(LifecycleTest, DestroyedParentTakesChildrenAndWeakRefsEmpty) {
  GameObject& parent = w().CreateObject("p");
  GameObject& child = w().CreateObject("c", &parent.transform());
  auto& rc = child.AddComponent<Recorder>("c");
  WeakRef<GameObject> childRef(&child);
  WeakRef<Recorder> compRef(&rc);
  // Destruction is queued, so the references still hold until the frame ends. Then the child goes
  // with its parent, and references to the object and to its component both turn empty.
  w().Destroy(parent);
  EXPECT_TRUE(childRef);
  w().Frame();
  EXPECT_FALSE(childRef);
  EXPECT_FALSE(compRef);
  EXPECT_EQ(w().objectCount(), 0u);
}

struct Base : Component {
  virtual int Kind() const = 0;
};
// Not a Component, so a lookup by this type has to find it through the actual class of each
// component.
struct IAliveLike {
  virtual ~IAliveLike() = default;
  virtual bool alive() const = 0;
};
struct Derived : Base, IAliveLike {
  int Kind() const override { return 2; }
  bool alive() const override { return true; }
};
struct Plain : Component {};

TEST_F(LifecycleTest, LookupsByBaseClassOrInterface) {
  GameObject& root = w().CreateObject("root");
  root.AddComponent<Plain>();
  GameObject& child = w().CreateObject("child", &root.transform());
  child.AddComponent<Derived>();
  EXPECT_EQ(root.GetComponentInChildren<Base>()->Kind(), 2);
  EXPECT_NE(root.GetComponentInChildren<IAliveLike>(), nullptr);
  EXPECT_NE(child.GetComponentInParent<Plain>(), nullptr);
  EXPECT_NE(w().FindObjectOfType<IAliveLike>(), nullptr);
  child.SetActive(false);
  EXPECT_EQ(w().FindObjectOfType<IAliveLike>(), nullptr);
  EXPECT_NE(w().FindObjectOfType<IAliveLike>(true), nullptr);
  // An inactive child is skipped unless the caller passes true.
  EXPECT_EQ(root.GetComponentInChildren<Base>(), nullptr);
  EXPECT_NE(root.GetComponentInChildren<Base>(true), nullptr);
}

// Destroyed ones leave the lists at once, whatever their place, and the rest keep the
// order they were made in, also once the gaps have closed up.
TEST_F(LifecycleTest, LookupsByTypeKeepCreationOrderAsComponentsGo) {
  std::vector<Recorder*> made;
  for (int i = 0; i < 12; ++i)
    made.push_back(&w().CreateObject("unit").AddComponent<Recorder>(std::to_string(i)));
  auto tags = [&] {
    std::string out;
    for (Recorder* r : w().FindObjectsOfType<Recorder>()) out += r->tag + " ";
    return out;
  };
  // These are the first, a middle and the last place in the list. The vector keeps its pointers to
  // destroyed components, so the loop below must not use the same indices again.
  for (int i : {0, 5, 11}) w().Destroy(made[static_cast<size_t>(i)]->gameObject());
  w().Frame();
  EXPECT_EQ(tags(), "1 2 3 4 6 7 8 9 10 ");
  // This destroys the components alone and leaves their objects. Seven of twelve are now gone.
  for (int i : {1, 2, 3, 6}) w().Destroy(*made[static_cast<size_t>(i)]);
  w().Frame();
  EXPECT_EQ(tags(), "4 7 8 9 10 ");
  w().CreateObject("late").AddComponent<Recorder>("12");
  EXPECT_EQ(tags(), "4 7 8 9 10 12 ");
}

struct Manager : Singleton<Manager> {
  int id = 0;
};

TEST_F(LifecycleTest, SingletonInstanceRules) {
  GameObject& a = w().CreateObject("a");
  a.SetActive(false);
  a.AddComponent<Manager>().id = 1;
  EXPECT_EQ(Manager::Instance(), nullptr);  // inactive: not found, nothing created
  a.SetActive(true);
  EXPECT_EQ(Manager::Instance()->id, 1);
  GameObject& b = w().CreateObject("b");
  b.AddComponent<Manager>().id = 2;
  EXPECT_EQ(Manager::Instance()->id, 2);  // the last created wins
  w().Destroy(b);
  w().Frame();
  EXPECT_EQ(Manager::Instance()->id, 1);  // looked up again
  w().Destroy(a);
  w().Frame();
  EXPECT_EQ(Manager::Instance(), nullptr);
}

// Stores what the lookup gives from inside a frame, with 0 for none, so the test can read it
// afterwards.
struct ManagerReader : Component {
  int seen = 0;
  void Update() override { seen = Manager::Instance() ? Manager::Instance()->id : 0; }
};

TEST(Singleton, EachWorldKeepsItsOwnInstance) {
  // Held by pointer so that it can be destroyed before the newer world; as a plain local declared
  // first it would go last.
  auto first = std::make_unique<World>();
  first->CreateObject("m").AddComponent<Manager>().id = 1;
  auto& reader = first->CreateObject("r").AddComponent<ManagerReader>();
  World second;
  second.CreateObject("m").AddComponent<Manager>().id = 2;
  EXPECT_EQ(Manager::Instance()->id, 2);  // outside a frame: the newest world
  first->Frame();
  EXPECT_EQ(reader.seen, 1);  // inside its frame a world sees its own
  EXPECT_EQ(World::Current(), &second);
  first.reset();  // the older world goes first
  EXPECT_EQ(World::Current(), &second);
  EXPECT_EQ(Manager::Instance()->id, 2);
}

TEST(LifecycleDeathTest, ATemplateBuilderThatThrowsIsABrokenInvariant) {
  testing::HeadlessHarness h;
  h.world().templates().Register("Broken",
                                 [](GameObject&) { throw std::runtime_error("no mesh"); });
#ifdef NDEBUG
  // Without debug checks the macro below simply runs the statement in this process, so the error
  // is logged and must be expected. In a debug build the statement runs in a child process that
  // has to die with that message.
  h.ExpectError(
      "Template \"Broken\" failed to build: no mesh");  // release goes on with the part built
#endif
  EXPECT_DEBUG_DEATH(h.world().Instantiate("Broken", nullptr, {}, kIdentity),
                     "Template \"Broken\" failed to build: no mesh");
}

TEST_F(LifecycleTest, TransformHierarchyKeepsWorldPose) {
  GameObject& p = w().CreateObject("p");
  p.transform().SetPosition({10, 0, 0});
  p.transform().SetRotation(Euler(0, 90, 0));
  GameObject& c = w().CreateObject("c");
  c.transform().SetPosition({10, 0, 5});
  c.transform().SetParent(&p.transform());
  EXPECT_NEAR(glm::distance(c.transform().position(), Vec3(10, 0, 5)), 0, 1e-4);
  EXPECT_NEAR(c.transform().localPosition().x, -5, 1e-4);  // +z of the world is -x of the parent
  // The local offset (-5, 0, 0) turned by the parent's 90 degrees is (0, 0, 5), now measured from
  // the origin.
  p.transform().SetPosition({0, 0, 0});
  EXPECT_NEAR(glm::distance(c.transform().position(), Vec3(0, 0, 5)), 0, 1e-4);
  // With false the local pose is kept, so (-5, 0, 0) becomes the world position.
  c.transform().SetParent(nullptr, false);
  EXPECT_NEAR(glm::distance(c.transform().position(), Vec3(-5, 0, 0)), 0, 1e-4);
  EXPECT_EQ(p.transform().Find("c"), nullptr);
  c.transform().LookAt(Vec3(-5, 0, 10));
  EXPECT_NEAR(glm::distance(c.transform().forward(), kForward), 0, 1e-4);
}

}  // namespace
}  // namespace sf
