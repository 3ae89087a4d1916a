// The game's executable: boots the start-up and game scenes and runs them, headless on the
// virtual clock or (once wired) in a window.
#include <CLI/CLI.hpp>
#include <cerrno>
#include <charconv>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <limits>

#include "engine/core/log.h"
#include "engine/storage/file_io.h"
#include "engine/ui/screen.h"
#include "game/app/data_check.h"
#include "game/app/game_app.h"
#include "game/app/input_script.h"
#include "game/autoplay/autoplay_session.h"
#include "game/core/input_log.h"
#include "game/level/level_run_log.h"

#ifdef STEELFRONT_HAS_CLIENT
#include "client/gl_window.h"
#include "client/screenshot.h"
#include "client/window_client.h"
#endif

namespace {

// Game seconds a headless run may take when --seconds sets no limit; a headless autoplay session
// is handed the same figure as its run limit.
constexpr double kMaxRunSeconds = 900;
// The window's size in points; headless runs and screenshots default to it too.
constexpr int kDefaultWidth = 540, kDefaultHeight = 960;

// A number of seconds above `min` (or at least it), with the reason in words when not.
CLI::Validator SecondsCheck(double min, bool minAllowed) {
  // The validator outlives this call, so the lambda copies min and minAllowed. An empty string
  // means the text is accepted; anything else is the error shown to the user.
  return CLI::Validator(
      [=](const std::string& text) -> std::string {
        double value = 0;
        const char* end = text.data() + text.size();
        const auto [ptr, ec] = std::from_chars(text.data(), end, value);
        // from_chars stops at the first character it cannot use, so "5s" leaves ptr short of the
        // end and is refused. It also reads "inf" and "nan", which only the isfinite test keeps
        // out.
        if (ec != std::errc() || ptr != end || !std::isfinite(value))
          return fmt::format("\"{}\" is not a number of seconds", text);
        // With min 0, --seconds 0 is refused because the minimum itself is not allowed, while --at
        // 0 passes.
        if (value < min || (!minAllowed && value == min))
          return fmt::format("{} s is too short: it must be {} {} s", text,
                             minAllowed ? "at least" : "more than", min);
        return {};
      },
      minAllowed ? fmt::format("SECONDS >= {}", min) : fmt::format("SECONDS > {}", min));
}

constexpr std::string_view kProduct = "steelfront";  // names the data folder and the log

// Whether a window can be opened here; the reason when not.
bool WindowAvailable(std::string& reason) {
#ifdef STEELFRONT_HAS_CLIENT
  return sf::GlWindow::DisplayAvailable(reason);
#else
  reason = "this build has no window client";
  return false;
#endif
}

// The data check: its problems, one a line, or its summary; exits 1 on any problem.
int CheckData(const std::string& folder) {
  // --check-data without a DIR leaves the name empty, which selects the default content folder.
  const sf::DataCheck check = sf::CheckData(folder.empty() ? sf::GameApp::DefaultContentFolder()
                                                           : std::filesystem::path(folder));
  for (const std::string& problem : check.problems) fmt::print("{}\n", problem);
  if (!check.problems.empty()) return 1;
  fmt::print("{}\n", check.summary);
  return 0;
}

// Exit status 2 marks a wrong command line, apart from the 1 that a failed data check, boot or
// screenshot returns.
int UsageError(const CLI::App& app, const std::string& message) {
  fmt::print(stderr, "steelfront: {}\n{}", message, app.help());
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  CLI::App app{"Steelfront: a 3D army game"};
  app.set_version_flag("--version", "steelfront 0.1.0");
  bool headless = false;
  // Zero means "not given": the check on --seconds refuses 0, so the later tests for seconds <= 0
  // can only meet this default.
  double seconds = 0;
  double frameDt = 1.0 / 60.0;
  uint64_t seed = 1;
  int level = 0;
  int width = kDefaultWidth, height = kDefaultHeight;
  std::string dataDir, scriptFile, stateFile, ads = "watch";
  app.add_flag("--headless", headless,
               "Run without a window on the virtual clock (the default without a display)");
  app.add_option("--data-dir", dataDir, "Folder for saves, preferences and logs");
  app.add_option("--seed", seed, "Random seed of the run");
  app.add_option("--seconds", seconds,
                 "Game seconds to run (default: until the run is won or lost, at most 900)")
      ->check(SecondsCheck(0, false));
  app.add_option("--frame-dt", frameDt, "Headless frame delta in seconds")
      ->check(CLI::Range(1e-4, 1.0));
  app.add_option("--level", level, "Store this level number as the current level before boot")
      ->check(CLI::Range(1, 100000));
  app.add_option("--width", width,
                 "Width of the virtual screen and the screenshot in pixels (default 540)")
      ->check(CLI::Range(1, sf::Screen::kMaxSide));
  app.add_option("--height", height,
                 "Height of the virtual screen and the screenshot in pixels (default 960)")
      ->check(CLI::Range(1, sf::Screen::kMaxSide));
  app.add_option("--ads", ads, "How the simulated adverts end")
      ->check(CLI::IsMember({"watch", "close", "unready", "fail"}));
  app.add_option("--script", scriptFile, "Timed inputs, one JSON object a line")
      ->check(CLI::ExistingFile);
  bool cheats = false;
  bool autoplay = false;
  // Stays 0 only when --levels is absent, as its range starts at 1; the number of autoplay runs
  // below depends on that.
  int levels = 0;
  CLI::Option* autoplayOption = app.add_flag(
      "--autoplay", autoplay,
      "Let the game play itself as a player would, printing one line per level run as it ends");
  // needs() makes the parse fail when --levels is given without --autoplay, so no later code has
  // to test for that pair.
  app.add_option("--levels", levels,
                 "With --autoplay: stop after this many level runs (headless default 1; in the "
                 "window it plays on)")
      ->check(CLI::Range(1, 1000000))
      ->needs(autoplayOption);
  app.add_flag("--cheats", cheats,
               "Let the debug coin sources work (space bar, cheat button, cheat zones)");
  app.add_option("--state", stateFile,
                 "Write the run's state as JSON lines at each dump and at exit");
  std::string screenshotFile;
  double screenshotAt = 0;
  CLI::Option* screenshotOption =
      app.add_option("--screenshot", screenshotFile,
                     "Render the frame at game time --at off-screen to this PNG and exit");
  app.add_option("--at", screenshotAt, "Game second of the --screenshot frame")
      ->check(SecondsCheck(0, true))
      ->needs(screenshotOption);
  std::string checkFolder;
  // The value is optional, so the folder may be empty although the option was given. That is why
  // its count, not the folder name, decides below whether to run the check.
  CLI::Option* checkOption =
      app.add_option("--check-data", checkFolder,
                     "Check every level and record of the shipped data (or of DIR) strictly, with "
                     "each level's places on its navigation mesh; one line per problem, exit 1 "
                     "on any")
          ->expected(0, 1)
          ->type_name("[DIR]");
  // CLI11 reports help and version as exceptions derived from ParseError. They must be caught
  // first, or asking for help would end as a usage error with status 2.
  try {
    app.parse(argc, argv);
  } catch (const CLI::CallForHelp& e) {
    return app.exit(e);
  } catch (const CLI::CallForVersion& e) {
    return app.exit(e);
  } catch (const CLI::ParseError& e) {
    return UsageError(app, e.what());
  }

  // Runs before the log file is set and the game is built, so a data check needs neither a data
  // folder nor a boot.
  if (checkOption->count() > 0) return CheckData(checkFolder);

  if (autoplay && (!screenshotFile.empty() || !scriptFile.empty()))
    return UsageError(app, "--autoplay plays alone: it takes neither --script nor --screenshot");
  if (autoplay && cheats) return UsageError(app, "--autoplay never uses the cheats");

  std::optional<sf::InputScript> script;
  if (!scriptFile.empty()) {
    // Both failures end in the same test: an unreadable file leaves its reason in error and script
    // empty, and a failed parse returns no script and has error to write its own reason into.
    const sf::ReadResult text = sf::ReadTextFile(scriptFile);
    std::string error = text.error;
    if (text.ok) script = sf::InputScript::Parse(text.text, &error);
    if (!script) return UsageError(app, fmt::format("--script {}: {}", scriptFile, error));
  }

  sf::GameOptions options;
  // Resolved once and kept in the options, because the log file and the window's screenshots go
  // into the same folder.
  options.dataFolder = sf::ResolveDataFolder(kProduct, dataDir);
  options.frameDt = frameDt;
  options.seed = seed;
  options.width = width;
  options.height = height;
  options.level = level;
  options.cheats = cheats;
  // "watch" and "unready" both fall through to Watch; what sets "unready" apart is the
  // adsNeverReady flag below.
  options.ads = ads == "close"  ? sf::AdOutcome::CloseEarly
                : ads == "fail" ? sf::AdOutcome::FailToShow
                                : sf::AdOutcome::Watch;
  options.adsNeverReady = ads == "unready";
  const auto logFile = options.dataFolder / fmt::format("{}.log", kProduct);
  // Set before the game is built, so that messages from booting can reach the file. Failing to
  // open it is reported but does not stop the run.
  if (!sf::Log::SetFile(logFile.string()))
    fmt::print(stderr,
               "steelfront: cannot write the log file {} ({}); warnings and errors go here only\n",
               logFile.string(), std::strerror(errno));
  sf::Log::SetStderrLevel(sf::LogLevel::Warning);  // the full log is in the data folder

  const bool screenshot = !screenshotFile.empty();
  bool windowed = false;
  // A screenshot is rendered off-screen and --headless rules a window out, so neither of them
  // probes for a display.
  if (!headless && !screenshot) {
    std::string reason;
    windowed = WindowAvailable(reason);
    if (!windowed) fmt::print("steelfront: no display ({}); running headless\n", reason);
  }

  sf::GameApp game(options);
  std::string bootError;
  if (!game.Boot(&bootError)) {
    fmt::print(stderr, "steelfront: {}\n", bootError);
    return 1;
  }
  sf::World& world = game.world();

  std::ofstream state;
  if (!stateFile.empty()) {
    // Truncating drops the lines of an earlier run, so the file describes this run only.
    state.open(stateFile, std::ios::trunc);
    if (!state) return UsageError(app, fmt::format("--state {}: cannot write there", stateFile));
  }
  const auto writeState = [&](const std::string& name) {
    if (!state) return;
    sf::Json s = game.State();
    // Tells the lines of the file apart: scripted dumps carry the name the script dispatch passes
    // in, the last line carries "exit".
    s["dump"] = name;
    state << s.dump() << '\n';
    // Flushed at each dump, so the lines already written survive if the run later crashes.
    state.flush();
  };

  // Taken after the boot, so the wall times passed to the run logs leave loading out. The steady
  // clock does not jump when the system time is changed.
  const auto start = std::chrono::steady_clock::now();
  const auto wall = [&] {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  };
  std::optional<sf::AutoplaySession> player;
  if (autoplay) {
    // Headless it plays one level run unless told more; in the window a person watches for
    // as long as they like.
    const int runs = levels > 0 ? levels : windowed ? 0 : 1;
    // --levels 3 gives three runs in either mode. Without it a window gets 0 runs and no time
    // limit, while headless play gets one run and 900 s.
    const double runLimit = windowed ? std::numeric_limits<double>::infinity() : kMaxRunSeconds;
    // The callback holds world and state by reference; both are declared before player and so are
    // destroyed after it.
    player.emplace(world, runs, runLimit, [&](const std::string& line) {
      fmt::print("{}\n", line);
      // Output to a pipe is buffered in blocks; flushing lets a reader see each line as soon as
      // its level run ends.
      std::fflush(stdout);
      // The input is kept for the state file; without one a long autoplay must not hold it.
      if (!state.is_open()) world.Get<sf::InputLog>().TakeNew();
    });
  }

#ifdef STEELFRONT_HAS_CLIENT
  if (windowed) {
    sf::WindowOptions window;
    window.screenshotFolder = options.dataFolder;
    // The hooks put the same BeforeFrame and AfterFrame calls around a windowed frame as the
    // headless loop makes itself. afterFrame returns false once the session is done.
    if (player) {
      window.beforeFrame = [&] { player->BeforeFrame(); };
      window.afterFrame = [&] {
        player->AfterFrame(wall());
        return !player->Done();
      };
    }
    const int status = sf::RunWindowed(world, window);
    // The session is finished while the world is still running, then the world quits, and the
    // state is written last so that it shows the world after quitting.
    if (player) player->Finish(wall());
    world.Quit();
    writeState("exit");
    return status;
  }
#endif

  if (player) {
    // Without --seconds only the session decides when to stop. The 1e-9 absorbs rounding: if sixty
    // steps of 1/60 add up to 0.99999999999, --seconds 1 still ends there and not one frame later.
    while (!player->Done() && (seconds <= 0 || world.clock().time() < seconds - 1e-9)) {
      player->BeforeFrame();
      world.Frame();
      player->AfterFrame(wall());
    }
    player->Finish(wall());
    world.Quit();
    writeState("exit");
    return 0;
  }
  sf::LevelRunLog runs(world);
  // --at 2.5 with a screenshot gives 2.5, --seconds 30 gives 30, and neither gives 900. A
  // screenshot ignores --seconds.
  const double limit = screenshot ? screenshotAt : seconds > 0 ? seconds : kMaxRunSeconds;
  while (world.clock().time() < limit - 1e-9) {
    if (script) {
      // Inputs are dispatched before the frame, so that frame already sees them. A scripted quit
      // leaves the loop without running another frame.
      script->Dispatch(world, writeState);
      if (script->quitRequested()) break;
    }
    world.Frame();
    runs.Update(wall());
    // The end of the level stops the run only when no length was asked for; with --seconds the
    // game goes on past a win or loss until the limit.
    if (seconds <= 0 && !screenshot && runs.currentEnded()) break;
  }
  if (screenshot) {
#ifdef STEELFRONT_HAS_CLIENT
    // Rendered before the world quits, while the scene is still the one the loop stopped at.
    const bool written = sf::RenderScreenshot(world, screenshotFile, width, height);
#else
    // Takes the same path as a failed render: the world still quits and the state is still written
    // before status 1 is returned.
    const bool written = false;
    sf::Log::Error("This build has no OpenGL renderer");
#endif
    world.Quit();
    writeState("exit");  // what the picture shows, for the same run's checks
    if (!written) {
      fmt::print(stderr, "steelfront: could not render {} (no OpenGL ES 3 here?); see the log\n",
                 screenshotFile);
      return 1;
    }
    // Prints the clock, not --at, because the loop stops at the first frame to reach that time.
    // With frames of 1/60 s counted from 0, --at 0.02 stops at 0.0333 and prints 0.03.
    fmt::print("screenshot {} at {:.2f} game s\n", screenshotFile, world.clock().time());
    return 0;
  }
  // Closes the log's last run before the world quits; the lines are printed afterwards from the
  // finished list.
  runs.Finish(wall());
  world.Quit();
  writeState("exit");
  for (const sf::LevelRun& run : runs.runs()) fmt::print("{}\n", sf::LevelRunLog::Line(run));
  if (runs.runs().empty())
    fmt::print("no level run: still in scene \"{}\"\n", world.activeScene().name());
  return 0;
}
