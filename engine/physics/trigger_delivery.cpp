/*
 * Walks a step's trigger events in order and calls the hooks on both colliders of each, first a's
 * side and then b's. A side is the collider's own object followed by its body's object if that
 * differs. A hook can remove either collider, so both registrations are checked again before each
 * call.
 */
#include "engine/physics/trigger_delivery.h"

#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"

namespace sf {
namespace {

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
  SendTriggerHook(go, e.phase, toA ? *e.b.Get() : *e.a.Get(), [&] { return Live(e); });
}

}  // namespace

bool HearsStay(const Collider& c) { return Hears(c, kHookTriggerStay); }

void DeliverTriggers(const std::vector<TriggerEvent>& events) {
  for (const TriggerEvent& e : events) {
    for (bool toA : {true, false}) {
      if (!Live(e)) break;
      Collider& self = toA ? *e.a.Get() : *e.b.Get();
      // Looked up before the first Send, whose hooks may destroy the collider that leads to it.
      GameObject* body = BodyObject(self);
      Send(self.gameObject(), e, toA);
      if (body && Live(e)) Send(*body, e, toA);
    }
  }
}

}  // namespace sf
