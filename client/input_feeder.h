#pragma once
#include <SDL2/SDL.h>

#include <map>
#include <optional>
#include <set>

#include "engine/input/input.h"
#include "engine/services/haptics.h"

namespace sf {

// Turns SDL's events into the engine's input model: keys, the mouse as one more finger,
// touches, and a game controller. Keys (arrows, WASD) and the controller's left stick
// also drive the on-screen stick, by holding a pointer on it as a thumb would. While a
// simulated advert covers the screen, presses go to it: its close button shuts it.
class InputFeeder {
 public:
  static constexpr int kMousePointer = 1 << 20;
  static constexpr int kStickPointer = kMousePointer + 1;
  static constexpr float kGamepadDeadZone = 0.2f;

  explicit InputFeeder(World& world);
  ~InputFeeder();
  InputFeeder(const InputFeeder&) = delete;
  InputFeeder& operator=(const InputFeeder&) = delete;

  // The window in points and its drawable in pixels (they differ on HiDPI screens).
  void SetWindowSize(Vec2 points, Vec2 pixels);
  void Handle(const SDL_Event& e);
  // Once a frame before the world's frame: moves, presses or lets go of the stick.
  void DriveStick();
  // Focus went away: lets go of every key, pointer and the stick, so none stays held.
  void ReleaseAll();
  // A haptic pattern as rumble on the open game controller; nothing without one.
  void Rumble(HapticType type);

  static std::optional<Key> MapKey(SDL_Keycode key);
  static std::optional<GamepadButton> MapButton(Uint8 button);
  static std::optional<GamepadAxis> MapAxis(Uint8 axis);

 private:
  Vec2 FromWindow(float x, float y) const;
  void FeedKey(SDL_Keycode key, bool down);
  Vec2 StickDirection() const;
  // True when a full-screen advert is up and took the event.
  bool AdvertTakes(const SDL_Event& e);

  World& world_;
  Input& input_;
  Vec2 points_{1}, pixels_{1};
  std::set<sf::Key> heldKeys_;
  bool mouseDown_ = false;
  std::map<SDL_FingerID, int> fingers_;
  int nextFinger_ = 1;
  bool stickHeld_ = false;
  Vec2 stickCentre_{0};
  SDL_GameController* controller_ = nullptr;
};

}  // namespace sf
