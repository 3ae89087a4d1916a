#include "engine/physics/trigger_delivery.h"

#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/scene/game_object.h"

namespace sf {
namespace {

constexpr uint8_t HookOf(TriggerPhase phase) {
  switch (phase) {
    case TriggerPhase::Enter:
      return kHookTriggerEnter;
    case TriggerPhase::Stay:
      return kHookTriggerStay;
    case TriggerPhase::Exit:
      return kHookTriggerExit;
  }
  return 0;
}

bool Live(const TriggerEvent& e) {
  return TriggerTracker::Live(e.a, e.serialA) && TriggerTracker::Live(e.b, e.serialB);
}

// The object that hears a collider's contacts besides its own: its body's, when another.
GameObject* BodyObject(const Collider& c) {
  Rigidbody* rb = c.attachedRigidbody();
  return rb && &rb->gameObject() != &c.gameObject() ? &rb->gameObject() : nullptr;
}

bool Hears(const Collider& c, uint8_t hook) {
  if (c.gameObject().componentHooks() & hook) return true;
  const GameObject* body = BodyObject(c);
  return body && (body->componentHooks() & hook);
}

void Send(GameObject& go, const TriggerEvent& e, bool toA) {
  const uint8_t hook = HookOf(e.phase);
  if (!(go.componentHooks() & hook)) return;
  for (size_t i = 0; i < go.components().size(); ++i) {
    if (!Live(e)) return;
    Component* comp = go.components()[i].get();
    if (!(comp->hooks() & hook) || !comp->isActiveAndEnabled()) continue;
    Collider& other = toA ? *e.b.Get() : *e.a.Get();
    switch (e.phase) {
      case TriggerPhase::Enter:
        comp->OnTriggerEnter(other);
        break;
      case TriggerPhase::Stay:
        comp->OnTriggerStay(other);
        break;
      case TriggerPhase::Exit:
        comp->OnTriggerExit(other);
        break;
    }
  }
}

}  // namespace

bool HearsStay(const Collider& c) { return Hears(c, kHookTriggerStay); }

void DeliverTriggers(const std::vector<TriggerEvent>& events) {
  for (const TriggerEvent& e : events) {
    for (bool toA : {true, false}) {
      if (!Live(e)) break;
      Collider& self = toA ? *e.a.Get() : *e.b.Get();
      GameObject* body = BodyObject(self);
      Send(self.gameObject(), e, toA);
      if (body && Live(e)) Send(*body, e, toA);
    }
  }
}

}  // namespace sf
