/*
 * Turns the frame's pointer events, keys and gamepad buttons into calls on controls, and lists the
 * graphics to draw. Pointers go first, so the focus keys act on whatever the pointer handlers left
 * behind. A press is kept by pointer id from Down until an event that is neither Down nor Move,
 * and its drag, up and click calls go to the target stored at Down. The layout is run before each
 * raycast and before the draw list is built.
 */
#include "engine/ui/ui_system.h"

#include "engine/core/log.h"
#include "engine/scene/game_object.h"
#include "engine/ui/graphic.h"
#include "engine/ui/image.h"
#include "engine/ui/pointer_target.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"

namespace sf {

// focus_ takes layout_, so layout_ must stay declared before it in the class.
UiSystem::UiSystem(World& world)
    : world_(world), input_(world.Get<Input>()), layout_(world.Get<UiLayout>()), focus_(layout_) {
  // Input's own hook was added when it was made, so it has applied this frame's input by now.
  world.AddPhaseHook(FramePhase::Input, [this] { OnInputPhase(); });
}

void UiSystem::OnInputPhase() {
  for (const PointerEvent& e : input_.pointerEvents()) HandlePointer(e);
  const bool tab = input_.GetKeyDown(Key::Tab);
  const bool confirm = input_.GetKeyDown(Key::Enter) || input_.GetKeyDown(Key::KeypadEnter) ||
                       input_.GetButtonDown(GamepadButton::South);
  // Opposite directions in one frame cancel out: Left with Right leaves x at 0. A key and its
  // D-pad button together count once.
  Vec2 move(0);
  if (input_.GetKeyDown(Key::Left) || input_.GetButtonDown(GamepadButton::DpadLeft)) move.x -= 1;
  if (input_.GetKeyDown(Key::Right) || input_.GetButtonDown(GamepadButton::DpadRight)) move.x += 1;
  if (input_.GetKeyDown(Key::Up) || input_.GetButtonDown(GamepadButton::DpadUp)) move.y += 1;
  if (input_.GetKeyDown(Key::Down) || input_.GetButtonDown(GamepadButton::DpadDown)) move.y -= 1;
  if (!tab && !confirm && move == Vec2(0)) return;
  // Tab, then direction, then confirm: a confirm in the same frame acts on the newly focused
  // control.
  if (tab) focus_.Next(input_.GetKey(Key::LeftShift) || input_.GetKey(Key::RightShift));
  if (move != Vec2(0)) focus_.Move(move);
  if (confirm) {
    const TapResult r = Submit();
    if (!r.ok()) Log::Debug("Confirm: {}", r.error);
  }
}

void UiSystem::HandlePointer(const PointerEvent& e) {
  // Looked up again before each call, because a handler may destroy or disable the target it was
  // called on.
  const auto live = [](const Press& p) -> PointerTarget* {
    Component* c = p.target.Get();
    return c && c->isActiveAndEnabled() ? dynamic_cast<PointerTarget*>(c) : nullptr;
  };
  if (e.phase == PointerPhase::Down) {
    presses_.erase(e.id);
    layout_.Run();
    const UiElement* hit = layout_.Raycast(e.position);
    Component* target = hit ? UiLayout::PointerTargetOf(hit->rect->gameObject()) : nullptr;
    // A Down on empty space is stored too, with a null target, so sliding onto a control later
    // neither drags nor clicks it.
    Press& press = presses_[e.id] = {target, e.position, e.position};
    if (PointerTarget* t = live(press)) t->OnPointerDown({e.id, e.position, e.position, Vec2(0)});
    return;
  }
  auto it = presses_.find(e.id);
  if (it == presses_.end()) return;
  // A copy, since the entry is erased below before the handlers run. Its lastPosition is still the
  // previous one: a press at x 10 moved to 14 and then 15 gives deltas of 4 and 1.
  Press press = it->second;
  const PointerData data{e.id, e.position, press.pressPosition, e.position - press.lastPosition};
  if (e.phase == PointerPhase::Move) {
    it->second.lastPosition = e.position;
    if (PointerTarget* t = live(press)) t->OnDrag(data);
    return;
  }
  presses_.erase(it);
  PointerTarget* t = live(press);
  if (!t) return;
  t->OnPointerUp(data);
  // Ending in another phase than Up still releases the control but does not click it.
  if (e.phase != PointerPhase::Up || !live(press)) return;
  // OnPointerUp may have changed the interface, so the hit is tested on a fresh layout.
  layout_.Run();
  const UiElement* hit = layout_.Raycast(e.position);
  if (hit && UiLayout::PointerTargetOf(hit->rect->gameObject()) == press.target.Get())
    t->OnPointerClick(data);
}

TapResult UiSystem::Submit() {
  Selectable* s = focus_.focused();
  if (!s) {
    // This confirm only places the focus and still reports an error; the next one taps.
    focus_.Next();
    return {focus_.focused() ? "nothing was focused; focus moved to the first control"
                             : "no control to focus"};
  }
  return Tap(s->gameObject());
}

std::vector<UiDrawItem> UiSystem::DrawList() {
  layout_.Run();
  Selectable* focused = focus_.focused();
  // Tinted in a pass of its own, so that no colour is read below before every selectable has
  // applied its state.
  for (const UiElement& e : layout_.elements())
    if (e.selectable) e.selectable->ApplyTint();
  std::vector<UiDrawItem> items;
  for (const UiElement& e : layout_.elements()) {
    Graphic* g = e.graphic;
    if (!g || !g->enabled() || e.rect->groupAlpha() <= 0) continue;
    UiDrawItem item;
    item.rect = e.rect;
    item.screenRect = e.rect->screenRect();
    item.pixelScale = e.rect->pixelScale();
    item.color = g->DrawColor();
    item.image = e.image;
    item.text = e.text;
    item.focused = focused && focused->targetGraphic.Get() == g;
    items.push_back(item);
  }
  return items;
}

}  // namespace sf
