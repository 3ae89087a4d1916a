/*
 * Queues key, gamepad and pointer input as it is fed and applies it in one batch at the input
 * phase. The feeding methods only append to the queue, so polled state stays the same between two
 * phases. BeginFrame drops the last frame's edges and events, then replays the queue in order. Key
 * and button changes set held and edge bits, while pointer changes go through a filter that
 * updates the held list and this frame's events.
 */
#include "engine/input/input.h"

#include <algorithm>
#include <cmath>

namespace sf {

Input::Input(World& world) {
  world.AddPhaseHook(FramePhase::Input, [this] { BeginFrame(); });
}

void Input::PressKey(Key key) { queue_.push_back({Kind::Key, Index(key), 1}); }
void Input::ReleaseKey(Key key) { queue_.push_back({Kind::Key, Index(key), 0}); }
void Input::SetGamepadButton(GamepadButton b, bool down) {
  queue_.push_back({Kind::Button, Index(b), down ? 1.f : 0.f});
}
void Input::SetGamepadConnected(bool connected) {
  queue_.push_back({Kind::Connect, 0, connected ? 1.f : 0.f});
}

void Input::SetGamepadAxis(GamepadAxis axis, float value) {
  const auto i = static_cast<size_t>(axis);
  if (i >= axes_.size()) return;
  // NaN would pass through std::clamp unchanged, so it is zeroed first; infinity also becomes 0,
  // not full deflection. A value of -0.5 then stays -0.5 on a stick but becomes 0 on a trigger.
  if (!std::isfinite(value)) value = 0;
  const bool trigger = axis == GamepadAxis::LeftTrigger || axis == GamepadAxis::RightTrigger;
  queue_.push_back({Kind::Axis, i, std::clamp(value, trigger ? 0.f : -1.f, 1.f)});
}

void Input::PointerDown(int id, Vec2 p) {
  queue_.push_back({Kind::Pointer, 0, 0, {id, PointerPhase::Down, p}});
}
void Input::PointerMove(int id, Vec2 p) {
  queue_.push_back({Kind::Pointer, 0, 0, {id, PointerPhase::Move, p}});
}
void Input::PointerUp(int id, Vec2 p) {
  queue_.push_back({Kind::Pointer, 0, 0, {id, PointerPhase::Up, p}});
}

void Input::PointerCancel(int id) {
  const Pointer* held = FindPointer(id);
  queue_.push_back(
      {Kind::Pointer, 0, 0, {id, PointerPhase::Cancel, held ? held->position : Vec2(0)}});
}

const Pointer* Input::FindPointer(int id) const {
  for (const auto& p : pointers_)
    if (p.id == id) return &p;
  // A returned pointer points into pointers_, so it must not be kept past the next BeginFrame.
  return nullptr;
}

void Input::BeginFrame() {
  // Edges go before the replay. A press and release fed in one batch leave both down and up set,
  // with held false.
  keys_.ClearEdges();
  buttons_.ClearEdges();
  frameEvents_.clear();
  auto fed = std::move(queue_);
  // A moved-from vector has no guaranteed contents, so it is emptied explicitly.
  queue_.clear();
  for (const auto& f : fed) Apply(f);
}

void Input::Apply(const Fed& f) {
  switch (f.kind) {
    case Kind::Key:
      keys_.Set(f.code, f.value != 0);
      break;
    case Kind::Button:
      buttons_.Set(f.code, f.value != 0);
      break;
    case Kind::Axis:
      axes_[f.code] = f.value;
      break;
    case Kind::Connect:
      gamepadConnected_ = f.value != 0;
      if (!gamepadConnected_) {  // a pulled pad must not leave buttons held
        // Going through Set gives each button that was held an up edge.
        for (size_t i = 0; i < buttons_.held.size(); ++i) buttons_.Set(i, false);
        axes_.fill(0);
      }
      break;
    case Kind::Pointer:
      ApplyPointer(f.pointer);
      break;
  }
}

// Keeps the event stream well formed whatever the feeder sends: moves and releases of a
// pointer that is not held are dropped, and a second press of a held id releases it first.
void Input::ApplyPointer(const PointerEvent& e) {
  auto held = std::find_if(pointers_.begin(), pointers_.end(),
                           [&](const Pointer& p) { return p.id == e.id; });
  const bool isHeld = held != pointers_.end();
  if (!std::isfinite(e.position.x) || !std::isfinite(e.position.y)) return;
  switch (e.phase) {
    case PointerPhase::Down:
      if (isHeld) {
        // The release uses the last known position and must be recorded before erase invalidates
        // the iterator.
        frameEvents_.push_back({e.id, PointerPhase::Up, held->position});
        pointers_.erase(held);
      }
      pointers_.push_back({e.id, e.position, e.position});
      break;
    case PointerPhase::Move:
      if (!isHeld) return;
      held->position = e.position;
      break;
    case PointerPhase::Up:
    case PointerPhase::Cancel:
      if (!isHeld) return;
      pointers_.erase(held);
      break;
  }
  frameEvents_.push_back(e);
}

}  // namespace sf
