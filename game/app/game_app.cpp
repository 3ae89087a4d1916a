/*
 * Brings one game up from its options and then describes its running state as JSON. Boot goes
 * through screen, storage, content, advertising and templates, and only then loads the first
 * scene, because scenes are built from what those steps put into the world. Both methods fetch
 * their services from that world by type, so State reads the same storage that Boot opened. State
 * works in either scene; outside the one named "Game", the game-only fields it fills itself are
 * null or false.
 */
#include "game/app/game_app.h"

#include <cstdlib>
#include <limits>

#include "engine/camera/cameras.h"
#include "engine/storage/storage.h"
#include "engine/ui/screen.h"
#include "game/app/army_state.h"
#include "game/app/game_content.h"
#include "game/app/game_scenes.h"
#include "game/core/cheat_mode.h"
#include "game/core/input_log.h"
#include "game/core/pause_manager.h"
#include "game/level/game_state_handler.h"
#include "game/level/levels_manager.h"
#include "game/player/player_controller.h"
#include "game/player/player_live.h"
#include "game/player/player_mover.h"
#include "game/templates/base_scene.h"
#include "game/ui/window_manager.h"

namespace sf {

// An empty variable counts as unset, so the build-time folder is used then too.
std::filesystem::path GameApp::DefaultContentFolder() {
  if (const char* env = std::getenv("STEELFRONT_CONTENT_DIR"); env && *env) return env;
  return STEELFRONT_CONTENT_DIR_DEFAULT;
}

// The world is built from options_, not from the argument, which has been moved from by then; this
// relies on options_ being declared before world_.
GameApp::GameApp(GameOptions options)
    : options_(std::move(options)),
      world_(std::make_unique<World>(
          WorldOptions{options_.frameDt, options_.seed, options_.headless})) {}

GameApp::~GameApp() = default;

bool GameApp::Boot(std::string* error) {
  World& w = *world_;
  // A bad size ends the boot before the data folder is opened.
  const std::string screenError = w.Get<Screen>().SetSize(options_.width, options_.height);
  if (!screenError.empty()) {
    if (error) *error = screenError;
    return false;
  }
  w.Get<Cameras>().SetScreenSize(options_.width,
                                 options_.height);  // projections match the interface
  // A second instance is turned away before the level preference is written below.
  if (w.Get<Storage>().Open(options_.dataFolder) == Storage::OpenResult::TakenByAnother) {
    if (error)
      *error =
          "another instance of the game is using the data folder " + options_.dataFolder.string();
    return false;
  }
  const auto content =
      options_.contentFolder.empty() ? DefaultContentFolder() : options_.contentFolder;
  if (!LoadGameContent(w, content, error)) return false;
  // Level 0 keeps whatever level is stored; 3 overwrites it with 3 before any scene is loaded.
  if (options_.level > 0)
    w.Get<Storage>().prefs().SetInt(LevelsManager::CURRENT_LEVEL_KEY, options_.level);

  DesktopAdService& ads = advertising();
  ads.simulation.outcome = options_.ads;
  // With an infinite wait the service never gets ready, so the start-up scene moves on through its
  // own 10 s limit.
  if (options_.adsNeverReady) ads.simulation.readySeconds = std::numeric_limits<double>::infinity();
  RegisterGameTemplates(w);
  w.Get<CheatMode>().enabled = options_.cheats;
  // The order matters: scene 0 is loaded below, and GameStarter asks for the active scene's build
  // index plus one, so 0 leads to 1.
  w.SetBuildList({StartupScene(&ads), GameScene()});
  InstallProjectContext(w, &ads);
  w.LoadSceneNow(0);
  return true;
}

bool GameApp::InGameScene() const { return world_->activeScene().name() == "Game"; }

Json GameApp::State() {
  World& w = *world_;
  Json state = Json::object();
  state["time"] = w.clock().time();
  state["frame"] = w.clock().frameCount();
  state["scene"] = w.activeScene().name();
  // The instance is looked up only in the game scene; elsewhere the key stays in the object, with
  // null.
  GameStateHandler* handler = InGameScene() ? GameStateHandler::Instance() : nullptr;
  state["gameState"] = handler ? Json(GameStateName(handler->GetGameState())) : Json(nullptr);
  WindowManager* windows = InGameScene() ? w.FindObjectOfType<WindowManager>() : nullptr;
  state["window"] = windows ? Json(WindowTypeName(windows->GetWindowType())) : Json(nullptr);
  PauseManager* pause = InGameScene() ? PauseManager::Instance() : nullptr;
  state["paused"] = pause && pause->IsPaused();
  LevelsManager* levels = InGameScene() ? LevelsManager::Instance() : nullptr;
  state["level"] = levels ? Json(levels->CurrentLevelNumber()) : Json(nullptr);
  Storage& storage = w.Get<Storage>();
  state["coins"] = storage.prefs().GetInt("Coins", 0);
  Json prefs = Json::object();
  for (const auto& [key, value] : storage.prefs().values()) prefs[key] = value;
  state["prefs"] = prefs;
  Json files = Json::array();
  std::error_code ec;
  std::vector<std::string> names;
  // With the error_code overload, a folder that cannot be opened gives an empty range, and
  // "saveFiles" is an empty array.
  for (const auto& entry : std::filesystem::directory_iterator(storage.folder(), ec)) {
    const std::string name = entry.path().filename().string();
    if (entry.is_regular_file() && name.ends_with(".json") && name != "prefs.json")
      names.push_back(name);
  }
  // Directory order is unspecified; sorting gives the same output for the same files.
  std::sort(names.begin(), names.end());
  for (const auto& n : names) files.push_back(n);
  state["saveFiles"] = files;
  // Stays null in a game scene that has no player; velocity and heading are added only if the
  // player has a PlayerMover.
  Json player = nullptr;
  if (PlayerController* controller =
          InGameScene() ? w.FindObjectOfType<PlayerController>() : nullptr) {
    const Vec3 p = controller->transform().position();
    PlayerLive* live = controller->GetPlayerLive();
    player = Json::object();
    player["position"] = Json::array({p.x, p.y, p.z});
    player["health"] = live ? Json(live->Health()) : Json(nullptr);
    if (PlayerMover* mover = controller->GetComponent<PlayerMover>()) {
      const Vec3 v = mover->Velocity();
      player["velocity"] = Json::array({v.x, v.y, v.z});
      player["heading"] = mover->Heading();
    }
  }
  state["player"] = player;
  base_scene::AddState(state, InGameScene() ? &w : nullptr);
  AddArmyState(state, InGameScene() ? &w : nullptr);
  // Takes the entries new since the last call, so two callers of State would split the log between
  // them.
  state["inputLog"] = w.Get<InputLog>().TakeNew();
  return state;
}

}  // namespace sf
