/*
 * Checks how containers fill the fields a component lists in Members. The first test binds a
 * player in the scene's container and a window manager in the project's, then boots the scene and
 * expects both to reach the bot. The second creates the same component from a template with
 * nothing bound and expects named errors instead of a failed creation.
 */
#include "engine/inject/container.h"

#include <gtest/gtest.h>

#include "engine/inject/member_table.h"
#include "engine/scene/world.h"
#include "tests/support/headless_harness.h"

namespace sf {
namespace {

struct PlayerController : Component {};
struct WindowManager : Component {};

struct BotStateProvider : Component {
  PlayerController* player = nullptr;
  WindowManager* windowManager = nullptr;
  Container* diContainer = nullptr;
  bool hadPlayerInAwake = false;
  // Records whether the player was already injected when Awake ran, which can't be told
  // afterwards.
  void Awake() override { hadPlayerInAwake = player != nullptr; }
  void Members(MemberTable& t) override {
    t.Inject("player", &BotStateProvider::player);
    t.Inject("windowManager", &BotStateProvider::windowManager);
    t.Inject("diContainer", &BotStateProvider::diContainer);
  }
};

TEST(Container, SceneInjectionBeforeAwakeWithProjectFallback) {
  testing::HeadlessHarness h({{"Game", [](World& w, Scene& scene) {
                                 auto& player =
                                     w.CreateObject("Player").AddComponent<PlayerController>();
                                 // The player is bound before the bot that needs it is created.
                                 scene.container().Bind(player);
                                 w.CreateObject("Bots").AddComponent<BotStateProvider>();
                               }}});
  auto& windows = h.world().CreateObject("Windows").AddComponent<WindowManager>();
  // Keeps the window manager alive when Boot loads the Game scene.
  h.world().DontDestroyOnLoad(windows.gameObject());
  h.world().projectContainer().Bind(windows);
  h.Boot();
  auto* bots = h.world().FindObjectOfType<BotStateProvider>();
  ASSERT_NE(bots, nullptr);
  EXPECT_TRUE(bots->hadPlayerInAwake);
  EXPECT_EQ(bots->windowManager, &windows);
  // Nobody bound a Container: the scene's container supplies itself.
  EXPECT_EQ(bots->diContainer, &h.world().activeScene().container());
  EXPECT_TRUE(h.world().activeScene().container().errors().empty());
}

TEST(Container, MissingBindingNamesTypeAndField) {
  testing::HeadlessHarness h;
  h.world().templates().Register("Bots",
                                 [](GameObject& root) { root.AddComponent<BotStateProvider>(); });
  Container& c = h.world().activeScene().container();
  GameObject* go = c.Instantiate("Bots", nullptr, {}, kIdentity);
  ASSERT_NE(go, nullptr);
  h.ExpectError("No binding for PlayerController needed by BotStateProvider.player");
  h.ExpectError("No binding for WindowManager needed by BotStateProvider.windowManager");
  // Two, not three: diContainer needs no binding, and the first miss does not stop the second from
  // being reported.
  EXPECT_EQ(c.errors().size(), 2u);
  EXPECT_FALSE(go->GetComponent<BotStateProvider>()->hadPlayerInAwake);
}

}  // namespace
}  // namespace sf
