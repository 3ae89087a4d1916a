// Lookups, scripted taps and the text dump of the interface, for tests and the command line.
#include <fmt/format.h>

#include <cmath>

#include "engine/scene/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/fixed_joystick.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/screen.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"
#include "engine/ui/ui_system.h"

namespace sf {
namespace {

// The nearest fader group at or above an object that fails a test, or null.
template <class Fails>
const GameObject* GroupAbove(GameObject& go, Fails fails) {
  // Starts at the object itself and passes over disabled groups, which have no effect in the
  // layout either.
  for (Transform* t = &go.transform(); t; t = t->parent()) {
    auto* g = t->gameObject().GetComponent<CanvasGroup>();
    if (g && g->enabled() && fails(*g)) return &t->gameObject();
  }
  return nullptr;
}

// Tests each object's own flag, so it names the nearest one that is itself switched off and not
// merely hidden by a parent.
const GameObject* InactiveAbove(GameObject& go) {
  for (Transform* t = &go.transform(); t; t = t->parent())
    if (!t->gameObject().activeSelf()) return &t->gameObject();
  return nullptr;
}

// Escaping newlines keeps each entry of the dump on one line.
std::string Quoted(std::string_view s) {
  std::string out = "\"";
  for (char c : s) {
    if (c == '\n')
      out += "\\n";
    else if (c == '"')
      out += "\\\"";
    else
      out += c;
  }
  return out + "\"";
}

std::string Describe(const UiElement& e, const Selectable* focused) {
  GameObject& go = e.rect->gameObject();
  std::string kind = "Rect", details;
  // Controls are tested before plain graphics, so an object with both a Button and an Image is
  // listed as a button.
  if (go.GetComponent<FixedJoystick>())
    kind = "Joystick";
  else if (auto* s = go.GetComponent<Slider>())
    kind = "Slider", details += fmt::format(" value={:g}", s->value());
  else if (auto* t = go.GetComponent<Toggle>())
    kind = "Toggle", details += t->isOn() ? " on" : " off";
  else if (go.GetComponent<Button>())
    kind = "Button";
  else if (const Text* text = e.text)
    kind = "Text", details += " " + Quoted(text->text);
  else if (const Image* image = e.image) {
    kind = "Image";
    if (!image->sprite.empty()) details += " sprite=" + image->sprite;
    if (image->type == ImageType::Filled) details += fmt::format(" fill={:.2f}", image->fill());
  }
  if (e.selectable && !e.selectable->IsInteractable()) details += " disabled";
  if (e.selectable && e.selectable == focused) details += " focused";
  if (e.rect->groupAlpha() < 1) details += fmt::format(" alpha={:.2f}", e.rect->groupAlpha());
  if (!e.rect->groupBlocksRaycasts()) details += " no-input";
  const Rect r = e.rect->screenRect();
  // Indents two spaces per level, so a depth of 3 gives six, and rounds the rectangle to whole
  // pixels.
  return fmt::format("{}{} {} {},{} {}x{}{}",
                     std::string(2 * static_cast<size_t>(e.rect->depth()), ' '), kind,
                     Quoted(go.name()), std::lround(r.min.x), std::lround(r.min.y),
                     std::lround(r.width()), std::lround(r.height()), details);
}

}  // namespace

GameObject* UiSystem::Find(std::string_view name) {
  layout_.Run();
  const auto& elements = layout_.elements();
  // Searching from the front means that, of several visible elements with the same name, the one
  // drawn last is found.
  for (auto it = elements.rbegin(); it != elements.rend(); ++it)
    if (it->rect->gameObject().name() == name && it->rect->groupAlpha() > 0)
      return &it->rect->gameObject();
  // Falls back to rectangles that are transparent or not laid out, so that Tap can say why a
  // control is hidden and not just that the name is unknown.
  for (RectTransform* rt : world_.FindObjectsOfType<RectTransform>(true))
    if (rt->gameObject().name() == name) return &rt->gameObject();
  return nullptr;
}

TapResult UiSystem::Tap(std::string_view name) {
  GameObject* go = Find(name);
  if (!go) return {fmt::format("no interface control named \"{}\"", name)};
  return Tap(*go);
}

TapResult UiSystem::Tap(GameObject& control) {
  // Brings the rectangles and their pass stamps up to date before the checks below read them.
  layout_.Run();
  Component* target = nullptr;
  // Looks only at the object itself: tapping a button's label by name is refused as not being a
  // control.
  for (const auto& c : control.components())
    if (dynamic_cast<PointerTarget*>(c.get())) {
      target = c.get();
      break;
    }
  if (std::string why = WhyNotTappable(control, target); !why.empty()) return {std::move(why)};
  // The rectangle needs no null check here, because WhyNotTappable has already refused a control
  // without one.
  const Vec2 centre = control.GetComponent<RectTransform>()->screenRect().center();
  // Press and release go through the ordinary pointer handling at the same point, so the control
  // reacts as it would to a real tap.
  HandlePointer({kTapPointerId, PointerPhase::Down, centre});
  HandlePointer({kTapPointerId, PointerPhase::Up, centre});
  return {};
}

// Returns an empty string when a tap would reach the target. The order of the tests matters:
// specific causes come before general ones, and the raycast comes last to catch whatever covers
// the control.
std::string UiSystem::WhyNotTappable(GameObject& control, Component* target) {
  const std::string name = Quoted(control.name());
  if (!target) return fmt::format("{} is not a control", name);
  // Must precede the layout test, since an inactive object is not laid out and would get the
  // vaguer canvas message.
  if (const GameObject* off = InactiveAbove(control))
    return off == &control
               ? fmt::format("{} is hidden: it is inactive", name)
               : fmt::format("{} is hidden: \"{}\" above it is inactive", name, off->name());
  auto* rt = control.GetComponent<RectTransform>();
  if (!rt || !rt->laidOut())
    return fmt::format("{} is hidden: it is not on an active canvas", name);
  if (!target->enabled()) return fmt::format("{} is hidden: its control is disabled", name);
  if (const GameObject* g = GroupAbove(control, [](CanvasGroup& c) { return c.alpha <= 0; }))
    return fmt::format("{} is hidden: fader group \"{}\" is transparent", name, g->name());
  if (const GameObject* g = GroupAbove(control, [](CanvasGroup& c) { return !c.blocksRaycasts; }))
    return fmt::format("{} is blocked: fader group \"{}\" lets input through", name, g->name());
  if (auto* s = dynamic_cast<Selectable*>(target); s && !s->IsInteractable()) {
    // The control's own flag is blamed first; otherwise the nearest group that forbids interaction
    // is named, or "?" if none is found.
    if (!s->interactable) return fmt::format("{} is not interactable", name);
    const GameObject* g = GroupAbove(control, [](CanvasGroup& c) { return !c.interactable; });
    return fmt::format("{} is not interactable: fader group \"{}\" does not allow it", name,
                       g ? g->name() : "?");
  }
  // Probes the same point that Tap will press, so a control whose centre is covered is refused
  // even if its edges are free.
  const UiElement* hit = layout_.Raycast(rt->screenRect().center());
  if (!hit) return fmt::format("{} is blocked: nothing under its centre takes input", name);
  // Compares targets and not graphics: a label lying over its own button resolves to that button
  // and does not count as blocking it.
  if (UiLayout::PointerTargetOf(hit->rect->gameObject()) != target)
    return fmt::format("{} is blocked by \"{}\"", name, hit->rect->gameObject().name());
  return {};
}

std::string UiSystem::Dump() {
  layout_.Run();
  const Vec2 screen = world_.Get<Screen>().size();
  // Asked before the loop, because finding the focus reruns a layout, and a rerun refills the list
  // that the loop walks.
  const Selectable* focused = focus_.focused();
  std::string out;
  for (const UiElement& e : layout_.elements()) {
    if (e.rect->groupAlpha() <= 0) continue;
    // Only root canvases have depth 0; a nested canvas is described like any other rectangle.
    if (e.rect->depth() == 0)
      out += fmt::format("Canvas {} {}x{} scale {:.3f}\n", Quoted(e.rect->gameObject().name()),
                         screen.x, screen.y, e.rect->canvas()->ScaleFactor(screen));
    else
      out += Describe(e, focused) + "\n";
  }
  return out;
}

}  // namespace sf
