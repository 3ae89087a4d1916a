/*
 * Runs a world in a real window: each turn of the loop either handles one SDL event or, once none
 * is waiting, runs and draws one frame. Without focus the loop sleeps on the event queue and runs
 * no frames. Before a frame the feeder and the world learn the window's size and the stick is
 * driven; afterwards the picture is rendered into the renderer's own target and copied to the
 * window. An exception while setting up the renderer or running a frame is logged and becomes exit
 * code 1.
 */
#include "client/window_client.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <exception>

#include "client/gl_window.h"
#include "client/input_feeder.h"
#include "client/mixer_audio_backend.h"
#include "client/renderer.h"
#include "client/screenshot.h"
#include "engine/audio/audio.h"
#include "engine/core/log.h"
#include "engine/scene/world.h"
#include "engine/storage/storage.h"

namespace sf {
namespace {

constexpr double kFrameSeconds = 1.0 / 60;

// Takes the first free number from 1 up, so existing pictures are kept: with 1 and 3 on disk the
// next is screenshot-2.png.
std::filesystem::path NextScreenshotPath(const std::filesystem::path& folder) {
  for (int n = 1;; ++n) {
    auto p = folder / ("screenshot-" + std::to_string(n) + ".png");
    if (!std::filesystem::exists(p)) return p;
  }
}

}  // namespace

int RunWindowed(World& world, const WindowOptions& options) {
  std::string error;
  auto window =
      GlWindow::Create({options.title, options.width, options.height, false, options.vsync}, error);
  if (!window) {
    Log::Error("Cannot open the game window: {}", error);
    return 1;
  }
  Log::Info("Window open: {}", window->RendererName());
  if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0)
    Log::Info("No game controllers: {}", SDL_GetError());
  try {
    Renderer renderer(options.dataFolder);
    InputFeeder feeder(world);
    Event<HapticType>& haptics = world.Get<Haptics>().OnPlayed;
    const SubscriptionId rumbleId = haptics.Subscribe([&](HapticType t) { feeder.Rumble(t); });
    // Declared after the feeder and so destroyed before it, on an exception too. The world
    // outlives this function and must not keep a handler that refers to a dead feeder.
    const struct Unsubscribe {
      Event<HapticType>& event;
      SubscriptionId id;
      ~Unsubscribe() { event.Unsubscribe(id); }
    } rumble{haptics, rumbleId};
    // Kept only for pausing, as the world's audio takes the mixer over below; null means no sound.
    MixerAudioBackend* sound = nullptr;
    if (auto mixer = MixerAudioBackend::Open(error)) {
      sound = mixer.get();
      Log::Info("Sound on the {} driver", mixer->driver());
      world.Get<Audio>().SetBackend(std::move(mixer));
    } else {
      Log::Info("No sound: {}", error);
    }
    const double ticks = static_cast<double>(SDL_GetPerformanceFrequency());
    Uint64 last = SDL_GetPerformanceCounter();
    bool running = true;
    bool focused = true;
    while (running) {
      SDL_Event e;
      // While suspended, sleep on the event queue instead of spinning.
      const bool got = focused ? SDL_PollEvent(&e) : SDL_WaitEventTimeout(&e, 100);
      if (got) {
        if (e.type == SDL_QUIT) running = false;
        if (e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_FOCUS_LOST && focused) {
          focused = false;
          feeder.ReleaseAll();
          if (sound) sound->Pause(true);
          world.Get<Storage>().Flush();  // a suspended game may never come back
        }
        if (e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED &&
            !focused) {
          focused = true;
          if (sound) sound->Pause(false);
        }
        if (e.type == SDL_KEYDOWN && e.key.keysym.sym == SDLK_F12 && !e.key.repeat) {
          int w = 0, h = 0;
          window->DrawableSize(w, h);
          SaveFrame(world, renderer, NextScreenshotPath(options.screenshotFolder), w, h,
                    options.view);
        }
        // ReleaseAll let go of what was held when focus went, and nothing new is fed until it
        // returns.
        if (focused) feeder.Handle(e);
        continue;  // drain every pending event before the next frame
      }
      const Uint64 now = SDL_GetPerformanceCounter();
      const double wall = static_cast<double>(now - last) / ticks;
      last = now;
      // The clock reading above has already moved on, so a long suspension does not arrive as wall
      // time in the first frame after it.
      if (!focused) continue;
      int w = 0, h = 0, pointsW = 0, pointsH = 0;
      window->DrawableSize(w, h);
      SDL_GetWindowSize(window->window(), &pointsW, &pointsH);
      feeder.SetWindowSize(Vec2(pointsW, pointsH), Vec2(w, h));
      SetScreenSize(world, w, h);
      feeder.DriveStick();
      if (options.beforeFrame) options.beforeFrame();
      // The first time is capped, the second is not: with the default limit a stall of 2 s passes
      // 0.1 and 2.
      world.Frame(std::min(wall, options.maxFrameSeconds), wall);
      if (options.afterFrame && !options.afterFrame()) running = false;

      // Without a drawable area nothing is rendered, which also keeps the aspect from dividing by
      // zero.
      if (w > 0 && h > 0) {
        const float aspect = static_cast<float>(w) / static_cast<float>(h);
        renderer.Render(world, options.view(world, aspect), w, h);
        renderer.target().BlitTo(0);
      }
      window->Swap();
      if (!window->vsync()) {  // pace to about 60 frames a second
        const double spent = static_cast<double>(SDL_GetPerformanceCounter() - now) / ticks;
        // The delay is cut to whole milliseconds: 4 ms spent leaves 12.67, so it sleeps 12.
        if (spent < kFrameSeconds) SDL_Delay(static_cast<Uint32>((kFrameSeconds - spent) * 1000));
      }
    }
  } catch (const std::exception& e) {
    Log::Error("The window client stopped: {}", e.what());
    world.Quit();
    return 1;
  }
  world.Quit();
  return 0;
}

}  // namespace sf
