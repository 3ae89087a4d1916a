#include "engine/scene/world.h"

#include <atomic>
#include <utility>
#include <vector>

#include "engine/core/prefetch.h"
#include "engine/inject/container.h"

namespace sf {
namespace {
// Live worlds, oldest first, and the one whose frame is running.
std::vector<World*> g_worlds;
World* g_running = nullptr;

// What an update reads first, in the stages of PrefetchAhead: 2 the component's first
// lines, where its hot fields go, 1 its Transform and what the component names. Updates are
// short: memory asked for at stage 0 would come too late, and stage 0 asks for nothing.
void PrefetchForUpdate(const Component* c, int stage) {
  if (!c || stage == 0) return;
  if (stage == 2) {
    PrefetchSpan(c, 192);
    return;
  }
  PrefetchLines(&c->transform(), Transform::kHotBytes);
  c->PrefetchForUpdate();
}

}  // namespace

World::Running::Running(World* world) : previous_(std::exchange(g_running, world)) {}
World::Running::~Running() { g_running = previous_; }

World* World::Current() {
  if (g_running) return g_running;
  return g_worlds.empty() ? nullptr : g_worlds.back();
}

size_t World::NewSingletonSlot() {
  static std::atomic<size_t> next{0};
  return next++;
}

WeakRef<Component>& World::SingletonRef(size_t slot) {
  if (slot >= singletons_.size()) singletons_.resize(slot + 1);
  return singletons_[slot];
}

World::World(WorldOptions options)
    : options_(options),
      random_(options.seed),
      scheduler_(clock_),
      projectContainer_(std::make_unique<Container>(*this, nullptr)),
      persistentScene_(
          std::make_unique<Scene>("DontDestroyOnLoad", -1, projectContainer_.get(), *this)),
      updateHooks_(+[](Component& c) -> int& { return c.hookSlot_[0]; }),
      fixedUpdateHooks_(+[](Component& c) -> int& { return c.hookSlot_[1]; }),
      lateUpdateHooks_(+[](Component& c) -> int& { return c.hookSlot_[2]; }) {
  g_worlds.push_back(this);
  activeScene_ = std::make_unique<Scene>("Empty", -1, projectContainer_.get(), *this);
}

World::~World() {
  {
    Running running(this);
    // Hooks may still run (OnDisable, OnDestroy) while everything goes.
    UnloadScene(*activeScene_);
    UnloadScene(*persistentScene_);
    // Newest first: a service may use the ones it was built on while it goes.
    while (!subsystems_.empty()) subsystems_.pop_back();
  }
  std::erase(g_worlds, this);
}

// ---------------------------------------------------------------- frames

void World::Frame() { Frame(options_.frameDt, options_.frameDt); }

void World::Frame(double realDelta, double wallDelta) {
  Running running(this);
  const int steps = clock_.BeginFrame(realDelta, wallDelta);
  RunPhase(FramePhase::Input);
  for (int i = 0; i < steps; ++i) {
    clock_.BeginFixedStep();
    FlushStarts();
    fixedUpdateHooks_.ForEach([](Component& c) {
      if (c.started_) c.FixedUpdate();
    });
    RunPhase(FramePhase::Physics);
    scheduler_.RunFixedStepWaits();
    clock_.EndFixedStep();
  }
  FlushStarts();
  updateHooks_.ForEachPrefetched(
      [](Component& c) {
        if (c.started_) c.Update();
      },
      3, PrefetchForUpdate);
  scheduler_.RunFrameWaits();
  RunPhase(FramePhase::Tweens);
  RunPhase(FramePhase::Navigation);
  RunPhase(FramePhase::Animation);
  lateUpdateHooks_.ForEach([](Component& c) {
    if (c.started_) c.LateUpdate();
  });
  RunPhase(FramePhase::Draw);
  RunPhase(FramePhase::EndOfFrame);
  ProcessDestroys();
  if (pendingScene_ >= 0) {
    const int index = std::exchange(pendingScene_, -1);
    LoadSceneNow(index);
  }
}

void World::StepFrames(int frames) {
  for (int i = 0; i < frames; ++i) Frame();
}

void World::StepSeconds(double seconds) {
  const double end = clock_.time() + seconds - 1e-9;
  while (clock_.time() < end) Frame();
}

bool World::StepUntil(const std::function<bool()>& pred, double maxSeconds) {
  const double end = clock_.unscaledTime() + maxSeconds;
  while (!pred()) {
    if (clock_.unscaledTime() >= end) return false;
    Frame();
  }
  return true;
}

void World::Quit() {
  if (quit_) return;
  quit_ = true;
  Running running(this);
  RunPhase(FramePhase::Quit);
}

void World::AddPhaseHook(FramePhase phase, std::function<void()> hook) {
  phaseHooks_[static_cast<size_t>(phase)].push_back(std::move(hook));
}

void World::RunPhase(FramePhase phase) {
  auto& hooks = phaseHooks_[static_cast<size_t>(phase)];
  for (size_t i = 0; i < hooks.size(); ++i) hooks[i]();
}

// ---------------------------------------------------------------- hooks

void World::FlushStarts() {
  while (!pendingStart_.empty()) {
    auto batch = std::move(pendingStart_);
    pendingStart_.clear();
    for (auto& ref : batch) {
      Component* c = ref.Get();
      if (!c) continue;
      c->startQueued_ = false;
      if (c->started_) continue;
      if (!c->isActiveAndEnabled()) continue;  // queued again when next enabled
      c->started_ = true;
      c->Start();
    }
  }
}

// Components enabled while a list is walked wait for the next frame.
void World::RegisterHooks(Component& c) {
  if (c.hooks_ & kHookUpdate) updateHooks_.Add(c);
  if (c.hooks_ & kHookFixedUpdate) fixedUpdateHooks_.Add(c);
  if (c.hooks_ & kHookLateUpdate) lateUpdateHooks_.Add(c);
}

void World::UnregisterHooks(Component& c) {
  updateHooks_.Remove(c);
  fixedUpdateHooks_.Remove(c);
  lateUpdateHooks_.Remove(c);
}

}  // namespace sf
