#pragma once
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/input/input.h"
#include "engine/scene/world.h"
#include "engine/ui/ui_focus.h"
#include "engine/ui/ui_layout.h"

namespace sf {

class Image;
class Text;

// What the window client draws for one graphic, in draw order.
struct UiDrawItem {
  const RectTransform* rect = nullptr;
  Rect screenRect;
  Vec2 pixelScale{1};  // screen pixels per canvas unit, for text and fill shapes
  Vec4 color{1};       // tint, state and fader opacity applied
  const Image* image = nullptr;
  const Text* text = nullptr;
  bool focused = false;  // draw the focus outline
};

// Outcome of a scripted tap; the message says why a tap could not happen.
struct TapResult {
  std::string error;
  bool ok() const { return error.empty(); }
};

// The interface's runtime: routes pointers to controls, keeps keyboard and gamepad focus,
// and offers tests and the command line lookups, taps and a text dump.
class UiSystem : public Subsystem {
 public:
  // Reserved for scripted taps; feeders must not use it.
  static constexpr int kTapPointerId = -2147483647;

  explicit UiSystem(World& world);

  UiLayout& layout() { return layout_; }
  UiFocus& focus() { return focus_; }

  // Routes one pointer event at once (the input phase does this for every fed event).
  void HandlePointer(const PointerEvent& e);
  // Taps the focused control; focuses the first control when none is focused.
  TapResult Submit();

  // An interface object by name: the topmost shown one, else any (also inactive); null if none.
  GameObject* Find(std::string_view name);
  template <class T>
  T* Find(std::string_view name) {
    GameObject* go = Find(name);
    return go ? go->GetComponent<T>() : nullptr;
  }
  // Presses and releases a pointer at the centre of the named control, through the same
  // routing as a finger, after checking that the control is there, shown, reachable and
  // interactable.
  TapResult Tap(std::string_view name);
  TapResult Tap(GameObject& control);
  // One line per shown interface element, indented by depth.
  std::string Dump();
  std::vector<UiDrawItem> DrawList();

 private:
  struct Press {
    WeakRef<Component> target;
    Vec2 pressPosition{0};
    Vec2 lastPosition{0};
  };
  void OnInputPhase();
  std::string WhyNotTappable(GameObject& control, Component* target);

  World& world_;
  Input& input_;
  UiLayout& layout_;
  UiFocus focus_;
  std::map<int, Press> presses_;
};

}  // namespace sf
