/*
 * Holds the tower together while it stands and breaks it up when its death event arrives. OnDead
 * then releases the pieces, passes zero health to the gunner and counts the loss. A ram only sets
 * the health to 0 and leaves the rest to that same event, so both kinds of death share one path.
 */
#include "game/combat/tower.h"

#include <cmath>

#include "engine/physics/rigidbody.h"
#include "engine/physics/shape_colliders.h"
#include "engine/scene/game_object.h"
#include "game/ads/game_statistic.h"
#include "game/combat/base_bot_ai.h"
#include "game/combat/live.h"

namespace sf {
namespace {
constexpr float SCATTER_LIFT = 0.3f;  // of scatterSpeed, upward
constexpr float SCATTER_SPIN = 1.5f;  // radians per second per metre per second of scatter
}  // namespace

void Tower::Awake() {
  boxCollider = GetComponent<BoxCollider>();
  live = GetComponent<Live>();
  if (live) {
    deadSubscription =
        live->OnDeadEvent().Subscribe(*this, [this](IAlive& alive) { OnDead(alive); });
    live->SetHealth(towerData ? towerData->healthPoints : 0);
  }
  for (const auto& rb : rbs)
    if (rb) rb->SetKinematic(true);
  for (const auto& mesh : meshes)
    if (mesh) mesh->SetEnabled(false);
}

void Tower::OnDead(IAlive&) {
  Collapse();
  if (BaseBotAI* gunner = bot.Get()) gunner->OnHealthChanged(0);
  if (GameStatistic* statistic = GameStatistic::Instance())
    statistic->AddToStatistic(DeadType::Tower);
  // With the subscription gone, a later death event can't collapse or count the tower a second
  // time.
  if (live) live->OnDeadEvent().Unsubscribe(deadSubscription);
}

void Tower::Collapse() {
  collapsed = true;
  const Vec3 axis = transform().position();
  for (size_t i = 0; i < rbs.size(); ++i) {
    Rigidbody* rb = rbs[i].Get();
    if (!rb) continue;
    rb->SetKinematic(false);
    // Without a scatter speed the pieces are only released to the physics and get no push.
    if (scatterSpeed <= 0) continue;
    Vec3 out = rb->transform().position() - axis;
    out.y = 0;
    // Pieces on the axis fall each their own way round it.
    if (glm::length(out) < 0.1f) {
      // Such a piece has no usable outward direction to normalize, so its index gives one. Steps
      // of 2.4 radians, about 138 degrees, keep neighbours apart: piece 0 goes along +z, piece 1
      // toward about (0.68, 0, -0.74).
      const float a = static_cast<float>(i) * 2.4f;
      out = Vec3(std::sin(a), 0, std::cos(a));
    }
    out = glm::normalize(out);
    // At a scatterSpeed of 2 a piece leaves at 2 m/s outward and 0.6 m/s upward, and spins at 3
    // radians per second.
    rb->SetVelocity(scatterSpeed * (out + Vec3(0, SCATTER_LIFT, 0)));
    // The axis is level and at right angles to the way out, so the top of the piece tips outward.
    rb->SetAngularVelocity(SCATTER_SPIN * scatterSpeed * glm::cross(kUp, out));
  }
  for (const auto& mesh : meshes)
    if (mesh) mesh->SetEnabled(true);
  if (boxCollider) boxCollider->SetEnabled(false);
}

void Tower::GetSmash() {
  if (live) live->SetHealth(0);
}

}  // namespace sf
