/*
 * Builds the two scenes and the objects that outlive them, all in code. The templates and the
 * project context are set up before any scene; the start-up scene then waits for advertising and
 * leads to the game scene, which BuildGame puts together. BuildGame creates the service objects,
 * stores their addresses in two installers and has these bind them into the scene's container as
 * its last step. Some parts it passes on only as template names, the player's to ServiceInstaller
 * and those of the managers and interface to SpawnMain.
 */
#include "game/app/game_scenes.h"

#include "engine/inject/container.h"
#include "engine/scene/world.h"
#include "engine/ui/canvas.h"
#include "engine/ui/fixed_joystick.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "game/ads/ad_manager.h"
#include "game/ads/banner_manager.h"
#include "game/ads/beacon_ads_handler.h"
#include "game/ads/game_statistic.h"
#include "game/ads/interstitial_handler.h"
#include "game/app/game_starter.h"
#include "game/app/project_installer.h"
#include "game/app/service_installer.h"
#include "game/app/spawn_main.h"
#include "game/app/ui_installer.h"
#include "game/audio/game_audio_handler.h"
#include "game/combat/bot_state_provider.h"
#include "game/combat/enemy_handler.h"
#include "game/content/level_catalog.h"
#include "game/core/pause_manager.h"
#include "game/level/game_state_handler.h"
#include "game/level/levels_manager.h"
#include "game/player/player_container.h"
#include "game/player/player_controller.h"
#include "game/player/player_live.h"
#include "game/player/touch_input.h"
#include "game/save/user.h"
#include "game/support/support_manager.h"
#include "game/templates/base_scene.h"
#include "game/templates/combat_templates.h"
#include "game/templates/game_canvas.h"
#include "game/templates/offer_pop_ups.h"
#include "game/templates/startup_screen.h"
#include "game/templates/supply_box_template.h"
#include "game/templates/support_templates.h"
#include "game/templates/ui_builder.h"
#include "game/templates/unit_templates.h"
#include "game/tutorial/tutorial_manager.h"
#include "game/ui/pop_up_manager.h"
#include "game/ui/screen_layout.h"
#include "game/ui/support_button.h"

namespace sf {
namespace {
// Gives the component a named child object of its own under the parent and returns a reference for
// wiring.
template <class T>
T& Service(World& world, GameObject& parent, const char* name) {
  return world.CreateObject(name, &parent.transform()).AddComponent<T>();
}

// The order is the rule here: the installer fields must be filled before the two InstallBindings
// calls at the end, since ServiceInstaller skips a null pointer and that service would go unbound
// without a message.
void BuildGame(World& world, Scene& scene) {
  GameObject& context = world.CreateObject("SceneContext");
  auto& services = context.AddComponent<ServiceInstaller>();
  auto& uiInstaller = context.AddComponent<UIInstaller>();

  GameObject& root = world.CreateObject("Services");
  // A template name, not an object: the installer makes the player itself when it binds.
  services.playerController = PLAYER_TEMPLATE;
  services.interstitialHandler = &Service<InterstitialHandler>(world, root, "InterstitialHandler");
  services.tutorialManager = &Service<TutorialManager>(world, root, "TutorialManager");
  services.audioHandler = &Service<GameAudioHandler>(world, root, "GameAudioHandler");
  services.supportManager = &Service<SupportManager>(world, root, "SupportManager");
  services.pauseManager = &Service<PauseManager>(world, root, "PauseManager");
  services.PopUpManager_ = &Service<PopUpManager>(world, root, "PopUpManager");
  services.enemyHandler = &Service<EnemyHandler>(world, root, "EnemyHandler");
  services.gameStateHandler = &Service<GameStateHandler>(world, root, "GameStateHandler");
  services.gameStatistic = &Service<GameStatistic>(world, root, "GameStatistic");

  // Levels get a root of their own, apart from the services, and LevelsManager holds its transform
  // as their parent.
  GameObject& levels = world.CreateObject("Levels");
  auto& levelsManager = Service<LevelsManager>(world, root, "LevelsManager");
  levelsManager._levelsParent = &levels.transform();
  levelsManager._restartDelay = RESTART_DELAY_SECONDS;
  const auto& layouts = world.Get<LevelCatalog>().levels();
  // The catalog's order becomes the level order; a template name and its position must come from
  // the same index i.
  for (size_t i = 0; i < layouts.size(); ++i)
    levelsManager._levels.push_back(
        {LevelCatalog::TemplateName(i), LevelCatalog::ToVec3(layouts[i].position)});
  services.levelsManager = &levelsManager;

  // One set of pools is handed to combat, units, support and supplies in turn, so it has to be
  // built first.
  ObjectPools& pools = base_scene::BuildServices(world);
  combat_scene::BuildServices(world, pools);
  unit_scene::BuildServices(pools);
  support_scene::BuildServices(*services.supportManager, pools);
  supply_scene::BuildServices(pools);
  const GameCanvas canvas = BuildGameCanvas(world);
  uiInstaller.windowManager = canvas.windowManager;
  uiInstaller.supportButton = canvas.supportButton;
  // The pop-up manager was created before the canvas, so its button can only be filled in now.
  services.PopUpManager_->supportButton = canvas.supportButton;
  services.PopUpManager_->popUpSoundSO = PopUpSound();

  auto& spawn = world.CreateObject("SpawnMain").AddComponent<SpawnMain>();
  spawn.manager = MANAGERS_TEMPLATE;
  spawn.UI = UI_TEMPLATE;
  spawn.tutorialManager = TUTORIAL_MANAGERS_TEMPLATE;
  spawn.tutorialUI = TUTORIAL_UI_TEMPLATE;
  world.CreateObject("PlayerContainer").AddComponent<PlayerContainer>();

  // The fields are complete by now. This call also creates the player, at the origin.
  services.InstallBindings(scene.container());
  uiInstaller.InstallBindings(scene.container());
}

void BuildManagers(GameObject& root) { root.AddComponent<BotStateProvider>(); }

// The game screen under the windows: the stick at the bottom centre.
void BuildInterface(GameObject& root) {
  root.AddComponent<Canvas>().sortingOrder = -1;
  ScreenLayout& layout = root.AddComponent<ScreenLayout>();
  GameObject& area = ui_builder::Fill(root, "InterfaceArea");
  layout.windowAreas.emplace_back(area.GetComponent<RectTransform>());
  Image& base =
      ui_builder::Panel(area, "Joystick", Vec2(0.5f, 0), Vec2(360, 360), Vec4(1, 1, 1, 0.2f));
  // Sideways the middle of the screen, where the tank is, would be under it: it moves to the left.
  layout.placements.push_back(
      {&base.rectTransform(), Vec2(0.5f, 0), Vec2(0, 210), Vec2(0, 0), Vec2(250, 210)});
  base.sprite = "circle";
  auto& stick = base.gameObject().AddComponent<FixedJoystick>();
  stick.deadZone = 0.1f;
  Image& rim = ui_builder::Panel(base.gameObject(), "Joystick Rim", Vec2(0.5f), Vec2(360, 360),
                                 Vec4(1, 1, 1, 0.55f));
  rim.sprite = "ring";
  // The rim has the base's full size of 360 by 360; as a raycast target it would lie over the
  // stick. The handle is switched off for the same reason.
  rim.raycastTarget = false;
  // A handle 150 wide, centred in the base 360 wide, leaves 180 - 75 = 105 units to the edge on
  // each side.
  Image& handle = ui_builder::Panel(base.gameObject(), "Joystick Handle", Vec2(0.5f),
                                    Vec2(150, 150), Vec4(1, 1, 1, 0.75f));
  handle.sprite = "circle";
  handle.raycastTarget = false;
  // The handle is a child of the stick's own object, so it can be set only after both exist.
  stick.handle = &handle.rectTransform();
  root.AddComponent<TouchInput>();
}

}  // namespace

// The pointer is captured by value and used when the scene is built, so the service must live
// until then and beyond. It is set after AddComponent returns, which is early enough: GameStarter
// first reads it after a delay of 1000 ms.
SceneDef StartupScene(AdService* advertising) {
  return {"Startup", [advertising](World& world, Scene&) {
            world.CreateObject("GameStarter").AddComponent<GameStarter>().advertising = advertising;
            BuildStartupScreen(world);
          }};
}

SceneDef GameScene() { return {"Game", BuildGame}; }

void InstallProjectContext(World& world, AdService* advertising) {
  GameObject& context = world.CreateObject("ProjectContext");
  // Scene loads would otherwise destroy the objects that the project container refers to.
  world.DontDestroyOnLoad(context);
  auto& ads = context.AddComponent<ADManager>();
  ads.service = advertising;
  auto& installer = context.AddComponent<ProjectInstaller>();
  installer.adManager = &ads;
  installer.user = &context.AddComponent<User>();
  context.AddComponent<BeaconAdsHandler>().service = advertising;
  // Both pointers must be set by now, as a null one is skipped without a message.
  installer.InstallBindings(world.projectContainer());
  world.CreateObject("BannerManager").AddComponent<BannerManager>();
}

// Both names of a pair lead to the same builder, so the tutorial's set starts with the same
// content as the normal one. To make them differ, give the tutorial name a builder of its own.
void RegisterGameTemplates(World& world) {
  TemplateLibrary& t = world.templates();
  t.Register(MANAGERS_TEMPLATE, BuildManagers);
  t.Register(TUTORIAL_MANAGERS_TEMPLATE, BuildManagers);
  t.Register(UI_TEMPLATE, BuildInterface);
  t.Register(TUTORIAL_UI_TEMPLATE, BuildInterface);
  supply_scene::RegisterTemplates(world);
}

}  // namespace sf
