/*
 * Runs a unit as a state machine: Awake finds the collaborators, Start loads statistics and
 * subscribes to events, and Update dispatches on the current state. Move hands over to Attack on a
 * sighting or to Idle on arrival, and the ranged variant adds the ways out of Idle and Attack.
 * Cached flags, refreshed by events, let a dead or paused unit leave Update early. Death arrives
 * as an event, not through the state machine.
 */
#include "game/combat/base_bot_ai.h"

#include <cmath>

#include "engine/anim/animator.h"
#include "engine/core/random.h"
#include "engine/nav/nav_agent.h"
#include "engine/physics/rigidbody.h"
#include "engine/pool/object_pools.h"
#include "engine/scene/game_object.h"
#include "game/audio/audio_manager.h"
#include "game/combat/animation_controller.h"
#include "game/combat/base_weapon.h"
#include "game/combat/bot_state_provider.h"
#include "game/combat/live.h"
#include "game/combat/stats_handler.h"
#include "game/combat/targets_detector.h"
#include "game/combat/unit_pause_handler.h"

namespace sf {

const int32_t BaseBotAI::IdleAnim = Animator::StringToHash("Idle");
const int32_t BaseBotAI::MoveAnim = Animator::StringToHash("Move");
const int32_t BaseBotAI::ShootAnim = Animator::StringToHash("Shoot");

namespace {

constexpr float kArriveSlack = 0.15f;
constexpr float kTurnRate = 10;
constexpr float kRadToDeg = 57.29578f;
constexpr float kLootLaunch = 5;
constexpr double kLootInterval = 0.1;

// Lets callers read Data() without a null test when a unit has no tuning record.
const NPCData& NoData() {
  static const NPCData none;
  return none;
}

// Normalised linear interpolation along the shorter arc.
Quat Nlerp(const Quat& from, Quat to, float t) {
  t = Clamp01(t);
  // A quaternion and its negation are the same rotation; flipping the sign avoids turning the long
  // way round.
  if (glm::dot(from, to) < 0) to = -to;
  return glm::normalize(from * (1 - t) + to * t);
}

}  // namespace

const NPCData& BaseBotAI::Data() const { return botData ? *botData : NoData(); }

bool BaseBotAI::IsPaused() const { return unitPauseHandler && unitPauseHandler->IsPaused(); }

bool BaseBotAI::IsAlive() const { return live_ && !live_->IsDead(); }

void BaseBotAI::Awake() {
  live_ = GetComponent<Live>();
  agent = GetComponent<NavAgent>();
  statsHandler = GetComponent<StatsHandler>();
  audioManager = GetComponent<AudioManager>();
  unitPauseHandler = GetComponent<UnitPauseHandler>();
  animationController = GetComponent<AnimationController>();
  weapon = GetComponentInChildren<BaseWeapon>(true);
  triggerArea = GetComponentInChildren<TargetsDetector>(true);
  // Must come last, since it reads the pointers fetched above.
  WatchCollaborators();
}

void BaseBotAI::WatchCollaborators() {
  // Each copy is read once before subscribing, because the events report only later changes.
  alive_ = IsAlive();
  if (live_) live_->OnHealthChangedEvent().Subscribe(*this, [this](int) { alive_ = IsAlive(); });
  paused_ = IsPaused();
  if (unitPauseHandler)
    unitPauseHandler->OnPauseChanged.Subscribe(*this, [this](bool paused) { paused_ = paused; });
  sighted_ = triggerArea && !triggerArea->Targets().empty();
  if (triggerArea)
    triggerArea->OnHasTargetChanged.Subscribe(*this, [this](bool has) { sighted_ = has; });
}

// The flag becomes true only through a non-null triggerArea, so the pointer needs no test here.
// The detector still has the final say on whether an entry counts as a target.
bool BaseBotAI::HasTarget() const { return sighted_ && triggerArea->IsHasTarget(); }

void BaseBotAI::Start() {
  botStateProvider = BotStateProvider::Instance();
  poolService = world().FindObjectOfType<ObjectPools>();
  if (animationController) animationController->SetFloat("attackSpeed", Data().attackSpeed);
  LoadStats();
  if (statsHandler)
    statsSubscription = statsHandler->StatsChanged.Subscribe(*this, [this] { LoadStats(); });
  if (live_) {
    deadSubscription =
        live_->OnDeadEvent().Subscribe(*this, [this](IAlive& alive) { OnDead(alive); });
    healthSubscription =
        live_->OnHealthChangedEvent().Subscribe(*this, [this](int h) { OnHealthChanged(h); });
  }
}

void BaseBotAI::Update() {
  if (!alive_ || paused_) return;
  switch (currentState) {
    case CharacterStates::Idle:
      return Idle();
    case CharacterStates::Move:
      return Move();
    case CharacterStates::Attack:
      return Attack();
    case CharacterStates::Win:
      return Win();
    case CharacterStates::AimOnTarget:
    case CharacterStates::Cooldown:
      return;
  }
}

void BaseBotAI::PrefetchForUpdate() const {
  // The states read the agent's flags, placement and path, spread over its first lines.
  if (alive_ && agent) agent->PrefetchRequest();
}

void BaseBotAI::ChangeState(CharacterStates newState) {
  // Asks the health component itself, not the cached flag. A dead unit keeps the state it died in.
  if (IsAlive()) currentState = newState;
}

// Runs at start and again on every StatsChanged, so it overwrites the current health as well as
// the agent's speed.
void BaseBotAI::LoadStats() {
  if (!live_) return;
  float speed = Data().movementSpeed;
  float health = Data().healthPoints;
  // The army takes its barrack's statistics; one that no barrack made keeps its data's.
  if (live_->Side() == FractionSide::Friend && statsHandler && statsHandler->GetBarrackUpgrader()) {
    const BarrackStats stats = statsHandler->Stats();
    speed = stats.speed;
    health = stats.health;
  }
  if (agent) agent->speed = speed;
  live_->SetHealth(TruncateHealth(health));
}

void BaseBotAI::SetMesh(bool flag) {
  if (GameObject* body = mesh.Get()) body->SetActive(flag);
}

void BaseBotAI::Idle() {
  SetAnimation(IdleAnim);
  if (agent && agent->isActiveAndEnabled()) {
    // Replaces the old destination with the unit's own position, so no earlier march is left to
    // resume.
    agent->SetDestination(transform().position());
    agent->isStopped = true;
  }
}

void BaseBotAI::Move() {
  SetAnimation(MoveAnim);
  if (agent && agent->isActiveAndEnabled()) {
    agent->SetDestination(target);
    agent->isStopped = false;
  }
  // A stoppingDistance of 1 counts as arrived within 1.15; the slack covers an agent that halts
  // slightly short. A target in sight takes precedence over arrival.
  const float d = glm::distance(transform().position(), target);
  const float stop = agent ? agent->stoppingDistance : 0;
  if (HasTarget())
    ChangeState(CharacterStates::Attack);
  else if (d <= stop + kArriveSlack)
    ChangeState(CharacterStates::Idle);
}

void BaseBotAI::Attack() {
  SetAnimation(ShootAnim);
  RotateToTarget();
  if (agent && agent->isActiveAndEnabled()) agent->isStopped = true;
}

void BaseBotAI::Cooldown() {}

void BaseBotAI::Win() {
  if (agent && agent->isActiveAndEnabled()) agent->isStopped = true;
}

void BaseBotAI::RotateToTarget() {
  if (!HasTarget()) return;
  const Vec3 p = triggerArea->NearestEnemyPos();
  const Vec3 own = transform().position();
  // Yaw is measured from +z towards +x: an enemy straight along +x gives 90 degrees before the
  // offset. Height is ignored, so the unit stays upright.
  const float yaw = std::atan2(p.x - own.x, p.z - own.z) * kRadToDeg + Data().rotationOffset;
  Transform& turning = rotateTransform ? rotateTransform->transform() : transform();
  // Covers a share of the remaining turn each frame: 0.2 at a 0.02 s frame, and all of it from 0.1
  // s upwards. The turn therefore slows as it nears the target.
  turning.SetRotation(Nlerp(turning.rotation(), Euler(0, yaw, 0), time().deltaTime() * kTurnRate));
}

void BaseBotAI::SetAnimation(int32_t animState) {
  // The controller ignores a repeat of its last request; so does this, without reading it.
  if (!animationController || animState == requestedAnim_) return;
  requestedAnim_ = animState;
  animationController->SetAnimation(animState, 0.25f, 0);
}

void BaseBotAI::Shoot() {
  if (!triggerArea || !triggerArea->IsHasTarget() || !weapon || !live_) return;
  // The side passed on is the one to be hit, hence the opposite of the unit's own.
  weapon->Shoot(Opposite(live_->Side()), Data().pool, triggerArea->NearestEnemyPos(),
                Data().damagePoints);
  if (audioManager) audioManager->PlayEffect(shootSound);
}

void BaseBotAI::OnHealthChanged(int health) {
  if (live_) live_->SetHealth(health);
}

void BaseBotAI::OnDead(IAlive&) {
  // Die is virtual, so a ranged unit raises OnBotDied before this subscription is dropped.
  Die();
  if (live_) live_->OnDeadEvent().Unsubscribe(deadSubscription);
}

void BaseBotAI::Die() {
  if (animationController) animationController->DisableAnimator();
  if (agent && agent->isActiveAndEnabled()) agent->isStopped = true;
  if (audioManager) audioManager->PlayEffect(dieSound);
  StartRoutine(SpawnLoot());
  // Later barrack upgrades must not give health back to a dead unit through LoadStats.
  if (statsHandler) statsHandler->StatsChanged.Unsubscribe(statsSubscription);
}

Routine BaseBotAI::SpawnLoot() {
  // Drops pieces one at a time, 0.1 s apart, so five take about half a second. A piece the pool
  // cannot supply is skipped but still uses its interval.
  for (int i = 0; i < Data().lootCount; ++i) {
    GameObject* loot =
        poolService ? poolService->Take(Data().lootPool, transform().position(), Quat(1, 0, 0, 0))
                    : nullptr;
    if (loot) {
      Random& random = world().random();
      loot->transform().SetLocalEulerAngles(
          Vec3(random.Range(-90, 91), random.Range(-90, 91), random.Range(-90, 91)));
      // The launch follows the piece's own up axis, so the random tilt set just before also
      // scatters the direction.
      if (auto* rb = loot->GetComponent<Rigidbody>())
        rb->AddForce(loot->transform().up() * kLootLaunch, ForceMode::VelocityChange);
    }
    co_await Seconds(kLootInterval);
  }
}

void BaseRangeAI::Idle() {
  BaseBotAI::Idle();
  // Checked after the base has stopped the agent; the attack itself begins on the next update.
  if (HasTarget()) ChangeState(CharacterStates::Attack);
}

void BaseRangeAI::Attack() {
  BaseBotAI::Attack();
  if (HasTarget()) return;
  // Reached once the target is gone. A friendly unit with a group to go to marches there; an
  // enemy, or a friend without one, falls back to Idle and attacks again on the next sighting.
  const bool enemiesLeft = botStateProvider && botStateProvider->CheckEnemyGroup();
  const bool isFriend = live_ && live_->Side() == FractionSide::Friend;
  // A unit still on the base has no leading unit to measure the closest group from.
  const Transform* group =
      enemiesLeft && isFriend ? botStateProvider->GetClosestEnemyGroup() : nullptr;
  if (group) {
    target = group->position();
    ChangeState(CharacterStates::Move);
  } else {
    ChangeState(CharacterStates::Idle);
  }
}

void BaseRangeAI::Die() {
  BaseBotAI::Die();
  // Raised last, so listeners get a unit that is already stopped and has its loot routine started.
  OnBotDied.Raise(*this);
}

}  // namespace sf
