#pragma once
#include <array>
#include <bitset>
#include <vector>

#include "engine/core/math.h"
#include "engine/input/keys.h"
#include "engine/scene/world.h"

namespace sf {

enum class PointerPhase : uint8_t { Down, Move, Up, Cancel };

// Screen positions are pixels with the origin at the lower-left corner and +y up.
struct PointerEvent {
  int id = 0;
  PointerPhase phase = PointerPhase::Down;
  Vec2 position{0};
};

// A pointer (finger or mouse button) that is held down.
struct Pointer {
  int id = 0;
  Vec2 position{0};
  Vec2 pressPosition{0};
};

// Keys, pointers and a gamepad in one model. The window client or a script feeds it at any
// time; what was fed becomes visible at the next input phase of the frame, and game code
// polls it for the rest of that frame.
class Input : public Subsystem {
 public:
  explicit Input(World& world);

  // --- Feeding ---
  void PressKey(Key key);
  void ReleaseKey(Key key);
  // `id` is any number the feeder picks, unique among the pointers held at the time.
  void PointerDown(int id, Vec2 position);
  void PointerMove(int id, Vec2 position);
  void PointerUp(int id, Vec2 position);
  // The pointer ends without a release (the window lost it); no click follows.
  void PointerCancel(int id);
  void SetGamepadConnected(bool connected);
  void SetGamepadButton(GamepadButton button, bool down);
  void SetGamepadAxis(GamepadAxis axis, float value);

  // --- Polling (this frame) ---
  bool GetKey(Key key) const { return keys_.held[Index(key)]; }
  bool GetKeyDown(Key key) const { return keys_.down[Index(key)]; }
  bool GetKeyUp(Key key) const { return keys_.up[Index(key)]; }
  bool GetButton(GamepadButton b) const { return buttons_.held[Index(b)]; }
  bool GetButtonDown(GamepadButton b) const { return buttons_.down[Index(b)]; }
  bool GetButtonUp(GamepadButton b) const { return buttons_.up[Index(b)]; }
  float GetAxis(GamepadAxis axis) const { return axes_[static_cast<size_t>(axis)]; }
  bool gamepadConnected() const { return gamepadConnected_; }
  // Pointer events of this frame in the order they were fed.
  const std::vector<PointerEvent>& pointerEvents() const { return frameEvents_; }
  // Pointers held after this frame's events.
  const std::vector<Pointer>& pointers() const { return pointers_; }
  const Pointer* FindPointer(int id) const;

  // Applies everything fed since the last call; the input phase calls it.
  void BeginFrame();

 private:
  template <size_t N>
  struct Switches {
    std::bitset<N> held, down, up;
    void Set(size_t i, bool on) {
      if (on == held[i]) return;
      held[i] = on;
      (on ? down : up)[i] = true;
    }
    void ClearEdges() { down.reset(), up.reset(); }
  };
  enum class Kind : uint8_t { Key, Button, Axis, Connect, Pointer };
  struct Fed {
    Kind kind;
    size_t code = 0;
    float value = 0;
    PointerEvent pointer{};
  };

  static size_t Index(Key k) {
    return static_cast<size_t>(k) < static_cast<size_t>(Key::Count) ? static_cast<size_t>(k) : 0;
  }
  static size_t Index(GamepadButton b) {
    return static_cast<size_t>(b) < static_cast<size_t>(GamepadButton::Count)
               ? static_cast<size_t>(b)
               : 0;
  }
  void Apply(const Fed& fed);
  void ApplyPointer(const PointerEvent& e);

  std::vector<Fed> queue_;
  Switches<static_cast<size_t>(Key::Count)> keys_;
  Switches<static_cast<size_t>(GamepadButton::Count)> buttons_;
  std::array<float, static_cast<size_t>(GamepadAxis::Count)> axes_{};
  bool gamepadConnected_ = false;
  std::vector<PointerEvent> frameEvents_;
  std::vector<Pointer> pointers_;
};

}  // namespace sf
