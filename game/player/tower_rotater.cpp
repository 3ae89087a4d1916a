/*
 * Keeps the list of enemy units near the turret and answers the guns from it. Trigger events and
 * deaths feed two parallel lists, and queries go through Targets(), which drops stale entries
 * first. Guns get the nearest aim point, while the turret's facing and the marker use the nearest
 * unit position. Each Update turns the turret, then places or hides the marker.
 */
#include "game/player/tower_rotater.h"

#include <cmath>
#include <limits>

#include "engine/nav/nav_agent.h"
#include "engine/physics/collider.h"
#include "engine/physics/sensor_sphere.h"
#include "engine/scene/game_object.h"
#include "game/combat/base_bot_ai.h"
#include "game/combat/live.h"
#include "game/combat/target_tracker.h"

namespace sf {
namespace {
constexpr float MARKER_PER_AGENT_RADIUS = 1.5f;

// The entry nearest to `from` by `position` (strictly nearer wins, so the earlier on a tie).
template <class Position>
BaseBotAI* Nearest(const std::vector<BaseBotAI*>& targets, Vec3 from, Position position) {
  BaseBotAI* best = nullptr;
  float bestDistance = std::numeric_limits<float>::infinity();
  for (BaseBotAI* bot : targets) {
    const float d = Distance(position(*bot), from);
    if (d < bestDistance) {
      bestDistance = d;
      best = bot;
    }
  }
  return best;
}

// The aim point can lie apart from the unit's own node, so the nearest unit by one measure need
// not be the nearest by the other.
Vec3 AimPoint(BaseBotAI& bot) {
  return bot.live() ? bot.live()->Transform().position() : bot.transform().position();
}
Vec3 UnitPosition(BaseBotAI& bot) { return bot.transform().position(); }

BaseBotAI* EnemyUnit(Collider& other) {
  BaseBotAI* bot = other.gameObject().GetComponent<BaseBotAI>();
  return bot && bot->live() && bot->live()->Side() == FractionSide::Enemy ? bot : nullptr;
}
}  // namespace

// With the defaults the sphere's radius is 15 * 2.5 = 37.5, wider than attackRadius 30, so a unit
// is listed and faced before the marker may show on it.
void TowerRotater::Awake() {
  if (auto* sphere = GetComponent<SensorSphere>())
    sphere->SetRadius(playerData.triggerRadius * increaseRadius);
  if (GameObject* ring = attackRadiusTransform.Get())
    ring->transform().SetLocalScale(Vec3(playerData.triggerRadius * RING_PER_TRIGGER_RADIUS));
}

void TowerRotater::Start() { targetTracker = TargetTracker::Instance(); }

void TowerRotater::OnTriggerEnter(Collider& other) {
  BaseBotAI* bot = EnemyUnit(other);
  if (!bot) return;
  // Shown again after a hide that gave no exit, it must not be listed twice.
  for (const Entry& e : entries)
    if (e.bot == bot) return;
  const SubscriptionId id =
      bot->OnBotDied.Subscribe(*this, [this](BaseBotAI& dead) { RemoveEnemyFromList(dead); });
  // Both lists must grow and shrink together, since Drop() and DropStale() use one index for both.
  targets.push_back(bot);
  entries.push_back({bot, id});
}

void TowerRotater::OnTriggerExit(Collider& other) {
  if (BaseBotAI* bot = EnemyUnit(other)) RemoveEnemyFromList(*bot);
}

void TowerRotater::RemoveEnemyFromList(BaseBotAI& enemyAI) {
  // A unit that is not listed is passed over, so an exit after a death does no harm.
  for (size_t i = 0; i < targets.size(); ++i)
    if (targets[i] == &enemyAI) return Drop(i);
}

// On a death this runs inside the raise of OnBotDied, so the event has to bear an unsubscribe from
// its own callback.
void TowerRotater::Drop(size_t index) {
  if (BaseBotAI* bot = entries[index].bot.Get()) bot->OnBotDied.Unsubscribe(entries[index].onDied);
  targets.erase(targets.begin() + static_cast<std::ptrdiff_t>(index));
  entries.erase(entries.begin() + static_cast<std::ptrdiff_t>(index));
}

void TowerRotater::DropStale() {
  // Going backwards, an erase shifts only entries already visited. The test comes before the
  // decrement, so the unsigned index also copes with an empty list.
  for (size_t i = targets.size(); i-- > 0;) {
    // The weak reference tells that a unit is gone; the raw pointer in targets cannot.
    const BaseBotAI* bot = entries[i].bot.Get();
    if (!bot || !bot->gameObject().activeInHierarchy()) Drop(i);
  }
}

// Out of the world the sphere loses its contacts without exits; back in, they enter anew.
void TowerRotater::OnDisable() {
  while (!targets.empty()) Drop(targets.size() - 1);
}

// The reference is to the live list, and a later query may erase from it, so don't hold on to it.
const std::vector<BaseBotAI*>& TowerRotater::Targets() {
  DropStale();
  return targets;
}

bool TowerRotater::IsHasTarget() { return !Targets().empty(); }

Vec3 TowerRotater::NearestEnemyPos() {
  BaseBotAI* nearest = Nearest(Targets(), transform().position(), AimPoint);
  // The origin is also a possible aim point; callers must ask for a target first.
  return nearest ? AimPoint(*nearest) : Vec3(0);
}

BaseBotAI* TowerRotater::NearestUnit() {
  return Nearest(Targets(), transform().position(), UnitPosition);
}

float TowerRotater::TargetRadius() {
  const BaseBotAI* nearest = NearestUnit();
  // A unit without an agent gives 0, like no unit at all.
  const NavAgent* agent = nearest ? nearest->Agent() : nullptr;
  return agent ? agent->radius * MARKER_PER_AGENT_RADIUS : 0;
}

void TowerRotater::Update() {
  RotateToTarget();
  ShowMarker();
}

void TowerRotater::ShowMarker() {
  TargetTracker* tracker = targetTracker.Get();
  if (!tracker) return;
  BaseBotAI* nearest = NearestUnit();
  // Testing `nearest` first keeps the origin returned for an empty list out of the range test.
  if (nearest && Distance(transform().position(), NearestEnemyPos()) <= attackRadius)
    tracker->SetTarget(nearest->transform().position(), TargetRadius());
  else
    tracker->DisableTargetTracker();
}

void TowerRotater::RotateToTarget() {
  const BaseBotAI* nearest = NearestUnit();
  const GameObject* rest = bodyRotation.Get();
  // With neither a target nor a rest object the turret holds its rotation.
  if (!nearest && !rest) return;
  const Vec3 aim = nearest ? nearest->transform().position() : rest->transform().position();
  const Vec3 direction = aim - transform().position();
  // Only the yaw is taken, height is ignored: direction (3, 5, 3) gives 45 degrees.
  const Quat targetRotation = Euler(0, std::atan2(direction.x, direction.z) * 57.29578f, 0);
  transform().SetRotation(Slerp(transform().rotation(), targetRotation,
                                Clamp01(playerData.towerRotationSpeed * time().deltaTime())));
}

}  // namespace sf
