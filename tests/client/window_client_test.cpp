/*
 * RunWindowed does not return until the loop ends, so each test plants its actions beforehand, in
 * phase hooks or in the option callbacks that the loop runs. Those push SDL events into the queue
 * the loop reads, or return false to end it. What happened is checked mostly after RunWindowed has
 * returned.
 */
#include "client/window_client.h"

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <thread>

#include "tests/support/headless_harness.h"

namespace sf {
namespace {

// SDL_Event is a union, so only the member that fits the type is written. SDL_PushEvent copies the
// event and may be called from another thread, which the focus test relies on.
void Push(Uint32 type, Uint8 windowEvent = 0, SDL_Keycode key = SDLK_UNKNOWN) {
  SDL_Event e{};
  e.type = type;
  if (type == SDL_WINDOWEVENT) e.window.event = windowEvent;
  if (type == SDL_KEYDOWN) e.key.keysym.sym = key;
  SDL_PushEvent(&e);
}

// Runs the real window loop on SDL's offscreen driver, scripted from inside the frames.
struct WindowClientTest : ::testing::Test {
  testing::HeadlessHarness h{WorldOptions{1.0 / 60, 1, false}};
  testing::TempFolder dir;
  WindowOptions options;
  WindowClientTest() {
    // SDL picks its video driver when video starts, so this has to be set before RunWindowed.
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    options.vsync = false;
    options.screenshotFolder = dir.path();
  }
};

TEST_F(WindowClientTest, RunsFramesOnRealTimeWritesF12ShotsAndQuitsCleanly) {
  bool quitHook = false;
  h.world().AddPhaseHook(FramePhase::Quit, [&] { quitHook = true; });
  h.world().AddPhaseHook(FramePhase::EndOfFrame, [&] {
    if (h.world().clock().frameCount() == 3) Push(SDL_KEYDOWN, 0, SDLK_F12);
    // The quit is pushed at the end of frame 10 and must be seen before another frame starts,
    // hence the exact count below.
    if (h.world().clock().frameCount() == 10) Push(SDL_QUIT);
  });
  EXPECT_EQ(RunWindowed(h.world(), options), 0);
  EXPECT_EQ(h.world().clock().frameCount(), 10u);
  EXPECT_GT(h.world().clock().time(), 0.05);  // about ten real frames of 1/60 s
  EXPECT_TRUE(quitHook);
  EXPECT_TRUE(std::filesystem::exists(dir.path() / "screenshot-1.png"));
}

TEST_F(WindowClientTest, LosingFocusStopsGameTimeUntilFocusReturns) {
  double lostAt = 0, backAt = 0;
  std::chrono::steady_clock::time_point lostWall, backWall;
  std::thread returner;
  h.world().AddPhaseHook(FramePhase::EndOfFrame, [&] {
    const uint64_t frame = h.world().clock().frameCount();
    if (frame == 2) {
      lostAt = h.world().clock().time();
      lostWall = std::chrono::steady_clock::now();
      Push(SDL_WINDOWEVENT, SDL_WINDOWEVENT_FOCUS_LOST);
      // No frames run while focus is away, so no hook could bring it back; a separate thread has
      // to.
      returner = std::thread([] {
        std::this_thread::sleep_for(std::chrono::milliseconds(400));
        Push(SDL_WINDOWEVENT, SDL_WINDOWEVENT_FOCUS_GAINED);
      });
    }
    if (frame == 3) {
      backAt = h.world().clock().time();
      backWall = std::chrono::steady_clock::now();
      Push(SDL_QUIT);
    }
  });
  EXPECT_EQ(RunWindowed(h.world(), options), 0);
  // The thread must be joined before it is destroyed, or the C++ runtime ends the program.
  returner.join();
  EXPECT_GE(std::chrono::duration<double>(backWall - lostWall).count(),
            0.35);                   // no frame while away
  EXPECT_LT(backAt - lostAt, 0.25);  // and the time away (at least 0.35 s) is not game time
}

TEST_F(WindowClientTest, CallsTheFrameHooksAroundEveryFrameAndClosesWhenAskedTo) {
  uint64_t before = 0, after = 0;
  options.beforeFrame = [&] {
    // The first call expects 0 frames done; afterFrame then expects 1, because it raises its
    // counter before comparing.
    EXPECT_EQ(h.world().clock().frameCount(), before) << "before the frame runs";
    ++before;
  };
  options.afterFrame = [&] {
    EXPECT_EQ(h.world().clock().frameCount(), ++after) << "after it ran";
    return after < 5;
  };
  EXPECT_EQ(RunWindowed(h.world(), options), 0);
  EXPECT_EQ(before, 5u);
  EXPECT_EQ(after, 5u);
}

}  // namespace
}  // namespace sf
