/*
 * Runs particle systems frame by frame in a headless world and checks emission, lifetime, stopping
 * and the values derived for drawing. Most tests start from Puff, whose emission ends at 0.2 s
 * while its particles live to 0.5 s, so emitting and playing can be told apart. The onStopped
 * event is counted to show that a finished run reports once. Later tests cover pooling through
 * SetActive, child systems, the emission cone and the curves over life.
 */
#include "engine/graphics/particle_system.h"

#include <gtest/gtest.h>

#include "engine/graphics/graphics.h"
#include "tests/support/headless_harness.h"

namespace sf {
namespace {

struct ParticleTest : ::testing::Test {
  testing::HeadlessHarness h;
  World& w() { return h.world(); }

  // A one-shot puff: a burst of 20 that lives 0.5 s in a 0.2 s cycle.
  ParticleSystem& Puff(GameObject& go) {
    auto& ps = go.AddComponent<ParticleSystem>();
    ps.rateOverTime = 0;
    ps.bursts = {{0, 20}};
    ps.duration = 0.2f;
    ps.startLifetime = {0.5f, 0.5f};
    return ps;
  }
};

TEST_F(ParticleTest, OneShotPlaysUntilItsLastParticleDiesThenReportsOnce) {
  GameObject& go = w().CreateObject("fx");
  ParticleSystem& ps = Puff(go);
  int stopped = 0;
  ps.onStopped.Subscribe([&] { ++stopped; });
  h.StepFrames(1);
  EXPECT_TRUE(ps.isPlaying());
  EXPECT_EQ(ps.particleCount(), 20u);
  // Now just past 0.3 s: the 0.2 s cycle is over, but the particles live until 0.5 s.
  h.StepSeconds(0.3);
  EXPECT_FALSE(ps.isEmitting());
  EXPECT_TRUE(ps.isPlaying());
  h.StepSeconds(0.3);
  EXPECT_FALSE(ps.isPlaying());
  EXPECT_EQ(ps.particleCount(), 0u);
  // A further idle second would expose a repeated report.
  h.StepSeconds(1);
  EXPECT_EQ(stopped, 1);
}

TEST_F(ParticleTest, RateEmitsEvenlyAndLoopingRepeatsBursts) {
  GameObject& go = w().CreateObject("fx");
  auto& ps = go.AddComponent<ParticleSystem>();
  ps.looping = true;
  ps.duration = 0.5f;
  ps.rateOverTime = 30;
  ps.bursts = {{0.1f, 5}};
  // Ten seconds outlasts the test, so no particle dies and the count equals the number emitted.
  ps.startLifetime = {10, 10};
  h.StepSeconds(1.0);
  // 30 a second plus the burst in each of two cycles, within a frame's worth.
  EXPECT_NEAR(static_cast<double>(ps.particleCount()), 40.0, 1.0);
  EXPECT_TRUE(ps.isPlaying());
}

TEST_F(ParticleTest, StopLetsParticlesFinishUnlessCleared) {
  GameObject& go = w().CreateObject("fx");
  ParticleSystem& ps = Puff(go);
  // Looping would keep it going for ever, so the end seen below comes from Stop.
  ps.looping = true;
  h.StepFrames(2);
  ps.Stop();
  EXPECT_TRUE(ps.isPlaying());
  h.StepSeconds(0.6);
  EXPECT_FALSE(ps.isPlaying());

  ps.Play();
  h.StepFrames(1);
  ASSERT_GT(ps.particleCount(), 0u);
  int stopped = 0;
  // Subscribed after the first stop, so only the clearing stop is counted.
  ps.onStopped.Subscribe([&] { ++stopped; });
  ps.Stop(true, true);
  EXPECT_FALSE(ps.isPlaying());
  EXPECT_EQ(stopped, 1);
}

TEST_F(ParticleTest, CapsAtMaxParticlesAndWaitsForStartDelay) {
  GameObject& go = w().CreateObject("fx");
  ParticleSystem& ps = Puff(go);
  ps.maxParticles = 7;
  ps.startDelay = 0.1f;
  // Three frames at 60 a second are 0.05 s, inside the 0.1 s delay; five more make 0.13 s, past
  // it.
  h.StepFrames(3);
  EXPECT_EQ(ps.particleCount(), 0u);
  h.StepFrames(5);
  // The burst asks for 20, and the cap cuts it to 7.
  EXPECT_EQ(ps.particleCount(), 7u);
}

TEST_F(ParticleTest, PooledEffectReplaysWhenEnabledAgainWithoutAnExtraReport) {
  GameObject& go = w().CreateObject("fx");
  ParticleSystem& ps = Puff(go);
  int stopped = 0;
  // A pooled effect hides itself when it ends.
  ps.onStopped.Subscribe([&] {
    ++stopped;
    go.SetActive(false);
  });
  h.StepFrames(2);
  go.SetActive(false);
  EXPECT_FALSE(ps.isPlaying());
  go.SetActive(true);
  EXPECT_TRUE(ps.isPlaying());
  EXPECT_TRUE(h.StepUntil([&] { return !go.activeSelf(); }, 2));
  // The run cut short by SetActive(false) sent no report; otherwise this would be 2.
  EXPECT_EQ(stopped, 1);
  go.SetActive(true);
  EXPECT_TRUE(h.StepUntil([&] { return !go.activeSelf(); }, 2));
  EXPECT_EQ(stopped, 2);
}

TEST_F(ParticleTest, RootReportsPlayingWhileAChildStillPlays) {
  GameObject& root = w().CreateObject("fx");
  GameObject& child = w().CreateObject("fire", &root.transform());
  ParticleSystem& ps = Puff(root);
  ParticleSystem& fire = Puff(child);
  fire.startLifetime = {2, 2};
  h.StepSeconds(1);
  // With false the root answers for itself alone: its particles died at 0.5 s, while the child's
  // live for 2 s.
  EXPECT_FALSE(ps.isPlaying(false));
  EXPECT_TRUE(ps.isPlaying());
  ps.Stop(true, true);
  EXPECT_FALSE(fire.isPlaying());
}

TEST_F(ParticleTest, ConeOpensAlongForwardSoMinusNinetyOnXPointsUp) {
  GameObject& go = w().CreateObject("fx");
  go.transform().SetPosition({3, 0, 0});
  go.transform().SetRotation(Euler(-90, 0, 0));
  ParticleSystem& ps = Puff(go);
  ps.shapeAngle = 10;
  h.StepFrames(1);
  ASSERT_EQ(ps.particleCount(), 20u);
  for (const auto& p : ps.particles()) {
    // A direction within 10 degrees of straight up has y of at least cos 10 = 0.985.
    EXPECT_GT(glm::normalize(p.velocity).y, 0.98f);
    EXPECT_NEAR(ps.WorldPosition(p).x, 3, 0.2f);
  }
}

TEST_F(ParticleTest, SizeAndColourFollowTheirCurvesOverLife) {
  GameObject& go = w().CreateObject("fx");
  ParticleSystem& ps = Puff(go);
  ps.startSize = {2, 2};
  ps.sizeOverLifetime = Curve::Linear(1, 0);
  ps.colorOverLifetime = Gradient::TwoColor({1, 1, 1, 1}, {1, 1, 1, 0});
  ps.material = MakeMaterial("smoke", {1, 0, 0, 1});
  h.StepFrames(1);
  // A copy, so its age can be set without touching the live particle.
  ParticleSystem::Particle p = ps.particles()[0];
  p.age = p.lifetime / 2;
  // Half way through life the curve gives 0.5, and 2 * 0.5 = 1. The gradient's alpha is 0.5 there,
  // multiplied with the red material.
  EXPECT_FLOAT_EQ(ps.SizeOf(p), 1);
  EXPECT_EQ(ps.ColorOf(p), Color(1, 0, 0, 0.5f));
}

}  // namespace
}  // namespace sf
