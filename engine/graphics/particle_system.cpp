/*
 * Emits, ages and moves particles, and tracks when an effect is over. Play only sets flags; the
 * work happens in Simulate, which first ages and moves the live particles, then waits out the
 * start delay, then emits bursts and a steady rate along the cycle. Two flags carry the state:
 * emitting_ while new particles are due, and playing_ until the last one has died as well.
 * Simulate and Stop both finish in StopIfDone, which makes that last change and raises onStopped.
 */
#include "engine/graphics/particle_system.h"

#include <algorithm>
#include <cmath>

#include "engine/graphics/graphics.h"
#include "engine/scene/game_object.h"

namespace sf {
namespace {
constexpr float kGravity = 9.81f;
}

template <class F>
void ParticleSystem::ForTree(bool withChildren, F&& f) {
  if (!withChildren) {
    f(*this);
    return;
  }
  for (ParticleSystem* ps : GetComponentsInChildren<ParticleSystem>()) f(*ps);
}

void ParticleSystem::Awake() { random_.Reseed(world().Get<Graphics>().NextEffectSeed()); }

void ParticleSystem::OnEnable() {
  world().Get<Graphics>().particleSystems().Add(*this);
  // Starts this system alone; playOnEnable is a setting of each system, so the children are left
  // to their own.
  if (playOnEnable) Play(false);
}

void ParticleSystem::OnDisable() {
  world().Get<Graphics>().particleSystems().Remove(*this);
  // Quietly: an effect going back to its pool must not report a second end.
  particles_.clear();
  playing_ = emitting_ = false;
}

void ParticleSystem::Play(bool withChildren) {
  ForTree(withChildren, [](ParticleSystem& ps) {
    // The test is on emitting_, not playing_: a system whose last particles are still fading
    // restarts its cycle and keeps them.
    if (ps.emitting_) return;
    ps.playing_ = ps.emitting_ = true;
    ps.cycleTime_ = 0;
    ps.emitCarry_ = 0;
    ps.delayPending_ = true;
  });
}

void ParticleSystem::Stop(bool withChildren, bool clear) {
  ForTree(withChildren, [clear](ParticleSystem& ps) {
    ps.emitting_ = false;
    if (clear) ps.particles_.clear();
    ps.StopIfDone();
  });
}

void ParticleSystem::Clear(bool withChildren) {
  ForTree(withChildren, [](ParticleSystem& ps) { ps.particles_.clear(); });
}

bool ParticleSystem::isPlaying(bool withChildren) const {
  if (playing_ || !withChildren) return playing_;
  for (ParticleSystem* ps : GetComponentsInChildren<ParticleSystem>())
    if (ps->playing_) return true;
  return false;
}

void ParticleSystem::StopIfDone() {
  if (!playing_ || emitting_ || !particles_.empty()) return;
  // Cleared before the event, so a handler sees the system as ended and may call Play without
  // having it undone here.
  playing_ = false;
  onStopped.Raise();
}

void ParticleSystem::Emit(int count) {
  const Transform& t = transform();
  // A negative maxParticles is raised to 0 first, as the cast would turn it into a huge limit.
  for (int i = 0; i < count && particles_.size() < static_cast<size_t>(std::max(maxParticles, 0));
       ++i) {
    Vec3 dir;
    Vec3 offset;
    if (shape == ParticleShape::Cone) {
      const Vec2 disk = random_.InsideUnitCircle();
      // The tangent grows without bound towards 90 degrees, hence the cap at 89. At 45 degrees the
      // spread is 1, so a disk point (1, 0) gives direction (1, 0, 1), which is 45 degrees off the
      // axis.
      const float spread = std::tan(glm::radians(std::clamp(shapeAngle, 0.0f, 89.0f)));
      dir = glm::normalize(Vec3(disk * spread, 1));
      offset = Vec3(disk * shapeRadius, 0);
    } else {
      dir = random_.InsideUnitSphere();
      // A vector of almost no length cannot be normalized, so it is replaced by straight up.
      dir = glm::length2(dir) > 1e-8f ? glm::normalize(dir) : kUp;
      offset = dir * shapeRadius * random_.Value();
    }
    Particle p;
    p.velocity = dir * random_.Range(startSpeed.min, startSpeed.max);
    p.position = offset;
    if (worldSpace) {
      p.position = t.TransformPoint(offset);
      p.velocity = t.TransformDirection(p.velocity);
    }
    p.age = 0;
    // The minimum keeps age / lifetime in SizeOf and ColorOf from dividing by zero.
    p.lifetime = std::max(random_.Range(startLifetime.min, startLifetime.max), 1e-3f);
    p.size = random_.Range(startSize.min, startSize.max);
    p.color = startColor;
    particles_.push_back(p);
  }
}

void ParticleSystem::FireBursts(float from, float to) {
  // The range excludes its end, so a burst lying exactly between two steps fires in the later one
  // and not twice.
  for (const ParticleBurst& b : bursts)
    if (b.time >= from && b.time < to) Emit(b.count);
}

void ParticleSystem::EmitFor(float seconds) {
  // The fraction is carried over so that short frames still add up to the rate: at 10 per second,
  // steps of 0.04 s bring the carry to 0.4, 0.8 and 1.2; the third emits one particle and keeps
  // 0.2.
  emitCarry_ += rateOverTime * seconds;
  const float whole = std::floor(emitCarry_);
  emitCarry_ -= whole;
  Emit(static_cast<int>(whole));
}

void ParticleSystem::Simulate(float dt) {
  if (!playing_) return;
  const Vec3 gravity =
      worldSpace ? Vec3(0, -kGravity * gravityModifier, 0)
                 : transform().InverseTransformDirection(Vec3(0, -kGravity * gravityModifier, 0));
  for (size_t i = 0; i < particles_.size();) {
    Particle& p = particles_[i];
    p.age += dt;
    if (p.age >= p.lifetime) {
      // The last particle fills the gap and i stays put, so that the moved one is also aged this
      // step. Particle order is therefore not kept.
      p = particles_.back();
      particles_.pop_back();
      continue;
    }
    p.velocity += gravity * dt;
    p.position += p.velocity * dt;
    ++i;
  }
  // Emission follows the ageing loop, so new particles start at age 0 and first move in the next
  // step.
  if (emitting_) {
    if (delayPending_) {  // read here: settings may be filled in after the system started playing
      delayLeft_ = startDelay;
      delayPending_ = false;
    }
    float step = dt;
    if (delayLeft_ > 0) {
      delayLeft_ -= step;
      // Only the time beyond the delay is used for emission: with 0.05 s left and a step of 0.08
      // s, 0.03 s remains.
      step = delayLeft_ < 0 ? -delayLeft_ : 0;
    }
    // A zero duration would make each part 0 below and the loop would never use up the step.
    const float cycle = std::max(duration, 1e-3f);
    // A step that crosses the end of a cycle is split there: at 0.9 s of a 1 s cycle, a step of
    // 0.3 s runs 0.1 s, then 0.2 s of the next cycle if looping, or ends emission if not.
    while (step > 0 && emitting_) {
      const float part = std::min(step, cycle - cycleTime_);
      FireBursts(cycleTime_, cycleTime_ + part);
      EmitFor(part);
      cycleTime_ += part;
      step -= part;
      if (cycleTime_ >= cycle) {
        if (looping)
          cycleTime_ = 0;
        else
          emitting_ = false;
      }
    }
  }
  StopIfDone();
}

Vec3 ParticleSystem::WorldPosition(const Particle& p) const {
  return worldSpace ? p.position : transform().TransformPoint(p.position);
}

float ParticleSystem::SizeOf(const Particle& p) const {
  return p.size * sizeOverLifetime.Evaluate(p.age / p.lifetime);
}

Color ParticleSystem::ColorOf(const Particle& p) const {
  const Color tint = material ? material->color : Color(1);
  return p.color * colorOverLifetime.Evaluate(p.age / p.lifetime) * tint;
}

}  // namespace sf
