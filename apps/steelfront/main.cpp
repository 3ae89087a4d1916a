// The game's executable. Until the game scenes exist it runs the headless frame loop on an
// empty scene and reports what it ran.
#include <CLI/CLI.hpp>
#include <chrono>

#include "engine/core/log.h"
#include "engine/scene/world.h"
#include "engine/storage/file_io.h"
#include "engine/storage/storage.h"
#include "engine/ui/screen.h"

int main(int argc, char** argv) {
  CLI::App app{"Steelfront"};
  app.set_version_flag("--version", "steelfront 0.1.0");
  bool headless = false;
  double seconds = 10;
  double frameDt = 1.0 / 60.0;
  uint64_t seed = 1;
  std::string dataDir;
  int width = sf::Screen::kDefaultWidth;
  int height = sf::Screen::kDefaultHeight;
  app.add_flag("--headless", headless, "Run without a window on the virtual clock");
  app.add_option("--seconds", seconds, "Game seconds to run")->check(CLI::PositiveNumber);
  app.add_option("--frame-dt", frameDt, "Headless frame delta in seconds")->check(CLI::Range(1e-4, 1.0));
  app.add_option("--seed", seed, "Random seed of the run");
  app.add_option("--data-dir", dataDir, "Folder for saves, preferences and logs");
  app.add_option("--width", width, "Screen width in pixels (the virtual screen when headless)")
      ->check(CLI::Range(1, sf::Screen::kMaxSide));
  app.add_option("--height", height, "Screen height in pixels (the virtual screen when headless)")
      ->check(CLI::Range(1, sf::Screen::kMaxSide));
  try {
    app.parse(argc, argv);
  } catch (const CLI::ParseError& e) {
    const int code = app.exit(e);
    return e.get_exit_code() == 0 ? 0 : (code == 0 ? 0 : 2);
  }

  const auto folder = sf::ResolveDataFolder(dataDir);
  sf::Log::SetFile((folder / "steelfront.log").string());
  sf::World world({frameDt, seed, true});
  world.Get<sf::Storage>().Open(folder);
  world.Get<sf::Screen>().SetSize(width, height);  // in range: checked with the arguments
  world.SetBuildList({{"Empty", [](sf::World&, sf::Scene&) {}}});
  world.LoadSceneNow(0);

  const auto start = std::chrono::steady_clock::now();
  world.StepSeconds(seconds);
  world.Quit();
  const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  fmt::print("headless run: scene \"{}\", {} frames, {:.2f} game s, {:.3f} wall s, seed {}\n",
             world.activeScene().name(), world.clock().frameCount(), world.clock().time(), wall, seed);
  return 0;
}
