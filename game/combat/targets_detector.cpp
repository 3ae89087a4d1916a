/*
 * Keeps a list of opposing units in the sphere: trigger enters add to it, and exits, deaths and
 * disabling take from it. Each removal ends in Drop, which keeps the two parallel vectors in step,
 * ends the death subscription and raises the event when the list runs empty. The queries sweep out
 * stale entries first, so even a question such as IsHasTarget can change the list and raise the
 * event.
 */
#include "game/combat/targets_detector.h"

#include "engine/physics/collider.h"
#include "engine/physics/sensor_sphere.h"
#include "engine/scene/game_object.h"
#include "game/combat/base_bot_ai.h"
#include "game/combat/live.h"
#include "game/combat/npc.h"
#include "game/core/extentions.h"

namespace sf {

void TargetsDetector::Awake() {
  if (const Live* owner = GetComponentInParent<Live>(true)) type = owner->Side();
  // Set once: later changes of the data or of the barrack's range leave it alone.
  SensorSphere* volume = GetComponent<SensorSphere>();
  // Without tuning data the sphere keeps the radius it already has.
  if (volume)
    if (const NPCData* data = OwnerData()) volume->SetRadius(data->triggerDistance);
}

const NPCData* TargetsDetector::OwnerData() const {
  if (isNewUnit) {
    const NPC* npc = GetComponentInParent<NPC>(true);
    return npc ? npc->botData.get() : nullptr;
  }
  const BaseBotAI* unit = GetComponentInParent<BaseBotAI>(true);
  return unit ? unit->botData.get() : nullptr;
}

void TargetsDetector::OnTriggerEnter(Collider& other) {
  Live* live = Live::OfBody(other.gameObject());
  if (!live || live->Side() == type || live->IsDead()) return;
  // A unit that is already listed is not added again, so it has one entry and one death
  // subscription to undo.
  for (const Entry& e : entries)
    if (e.live == live) return;
  const SubscriptionId id =
      live->OnDeadEvent().Subscribe(*this, [this](IAlive& bot) { RemoveBotFromList(bot); });
  targets.push_back(live);
  entries.push_back({live, id});
  // Raised after both vectors are filled, so a handler that asks for the targets already finds the
  // new one.
  if (targets.size() == 1) OnHasTargetChanged.Raise(true);
}

void TargetsDetector::OnTriggerExit(Collider& other) {
  if (Live* live = Live::OfBody(other.gameObject()); live && live->Side() != type)
    RemoveBotFromList(*live);
}

// A unit that is not listed is ignored, so an exit that follows its removal by death changes
// nothing.
void TargetsDetector::RemoveBotFromList(IAlive& bot) {
  for (size_t i = 0; i < targets.size(); ++i)
    if (targets[i] == &bot) return Drop(i);
}

void TargetsDetector::Drop(size_t index) {
  // For a destroyed unit the weak reference is empty and there is no event left to unsubscribe
  // from.
  if (Live* live = entries[index].live.Get())
    live->OnDeadEvent().Unsubscribe(entries[index].onDead);
  targets.erase(targets.begin() + static_cast<std::ptrdiff_t>(index));
  entries.erase(entries.begin() + static_cast<std::ptrdiff_t>(index));
  if (targets.empty()) OnHasTargetChanged.Raise(false);
}

void TargetsDetector::DropStale() {
  // Runs backwards because Drop shifts the later entries down: after dropping index 1 of 3, index
  // 0 is still in its place. The test comes before the decrement, so an empty list ends at once.
  for (size_t i = targets.size(); i-- > 0;) {
    const Live* live = entries[i].live.Get();
    if (!live || !live->gameObject().activeInHierarchy()) Drop(i);
  }
}

// A detector taken away from the world loses its contacts without exits; it must not come
// back (from a pool, say) still seeing the targets of its last life.
void TargetsDetector::OnDisable() {
  while (!targets.empty()) Drop(targets.size() - 1);
}

bool TargetsDetector::IsHasTarget() {
  DropStale();
  return !targets.empty();
}

const std::vector<IAlive*>& TargetsDetector::Targets() {
  DropStale();
  return targets;
}

Vec3 TargetsDetector::NearestEnemyPos() {
  DropStale();
  // The list holds raw pointers, so the sweep above must come first or a destroyed unit could be
  // read here.
  const sf::Transform* nearest = Extentions::NearestTransformPosition(targets, transform());
  // Zero is also a real place, so a caller that must tell the two apart asks IsHasTarget first.
  return nearest ? nearest->position() : Vec3(0);
}

}  // namespace sf
