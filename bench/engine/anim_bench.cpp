/*
 * Measures the animation system's update over many skeletons that are all blending between two
 * clips. ChainController builds one controller that every animator shares, and BM_Animator gives
 * each unit a chain of child objects for it to move. The bone paths in the clips and the names in
 * the object chain must match, as must the event name in the clips and the handler of Footsteps.
 */
#include <benchmark/benchmark.h>
#include <fmt/format.h>

#include <memory>

#include "engine/anim/animation_system.h"
#include "engine/anim/animator.h"
#include "engine/inject/member_table.h"
#include "engine/scene/world.h"

namespace sf {
namespace {

constexpr int kBones = 10;

class Footsteps : public Component {
 public:
  void Step() { ++steps; }
  // Registers the method under the name the clips' events carry.
  void Members(MemberTable& t) override { t.Handler("Step", &Footsteps::Step); }
  int steps = 0;
};

// Two looping clips that move and turn every bone of a ten-bone chain.
std::shared_ptr<const AnimatorController> ChainController() {
  auto controller = std::make_shared<AnimatorController>();
  const char* names[2] = {"Walk", "Run"};
  for (int c = 0; c < 2; ++c) {
    // Walk lasts 0.8 s and Run 1 s, so a fade blends clips of different length.
    AnimationClip clip(names[c], 0.8f + 0.2f * c, true);
    std::string path;
    for (int b = 0; b < kBones; ++b) {
      // The path grows by one bone each round, "b0", "b0/b1", "b0/b1/b2", following the nesting of
      // the objects below the unit's root.
      path += fmt::format("{}b{}", b ? "/" : "", b);
      // Five keys at the quarters of the clip, the first at 0 and the last at its full length.
      for (int k = 0; k <= 4; ++k) {
        const float t = clip.length() * k / 4;
        clip.AddRotationKey(path, t, Euler(10.0f * k * (c + 1), 5.0f * b, 0));
        clip.AddPositionKey(path, t, Vec3(0, 0.5f + 0.01f * k, 0));
      }
    }
    clip.AddEvent(0.5f, "Step");
    controller->AddClip(std::move(clip));
  }
  const int layer = controller->AddLayer("Base");
  controller->AddState(layer, {.name = "Walk", .clip = "Walk"});
  controller->AddState(layer, {.name = "Run", .clip = "Run"});
  return controller;
}

void BM_Animator(benchmark::State& state) {
  World world;
  const auto controller = ChainController();
  std::vector<Animator*> animators;
  for (int i = 0; i < state.range(0); ++i) {
    GameObject& root = world.CreateObject("Unit");
    Transform* parent = &root.transform();
    // Each bone becomes the parent of the next, which makes one chain and not ten children of the
    // root.
    for (int b = 0; b < kBones; ++b)
      parent = &world.CreateObject(fmt::format("b{}", b), parent).transform();
    root.AddComponent<Footsteps>();
    Animator& a = root.AddComponent<Animator>();
    a.SetController(controller);
    // A different start offset for each unit keeps the skeletons from all standing at the same
    // point of the clip.
    a.Play(Animator::StringToHash("Walk"), 0, 0.013f * i);
    animators.push_back(&a);
  }
  AnimationSystem& system = world.Get<AnimationSystem>();
  const int32_t walk = Animator::StringToHash("Walk"), run = Animator::StringToHash("Run");
  for (auto _ : state) {
    // Every skeleton is always cross-fading: a new fade starts as soon as one ends.
    for (Animator* a : animators)
      if (!a->IsInTransition(0))
        a->CrossFade(a->GetCurrentStateInfo(0).shortNameHash == walk ? run : walk, 0.5f);
    // Called directly, without a world frame, so the rest of the engine stays out of the time.
    // Starting the fades above is timed too.
    system.Update(1.0f / 60);
  }
  // Counts one item per animator and update, so the rate reads as skeletons per second.
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_Animator)->Arg(1000)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace sf
