/*
 * Translates SDL events into calls on the engine's Input and remembers what it has pressed. Handle
 * is the way in for events: AdvertTakes sees each one first, and what it leaves is sorted into
 * keys, mouse, touches and controller. The held keys, the mouse flag, the finger map and the stick
 * flag record what Input currently believes is down, so each release matches an earlier press.
 * DriveStick reads the held keys and the pad axis instead of events, and ReleaseAll empties the
 * same records.
 */
#include "client/input_feeder.h"

#include <algorithm>

#include "client/ad_overlay_layout.h"
#include "engine/services/desktop_ad_service.h"
#include "engine/ui/fixed_joystick.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/screen.h"
#include "engine/ui/ui_layout.h"

namespace sf {

// Input is looked up once and kept as a reference, so the world and its Input must outlive the
// feeder.
InputFeeder::InputFeeder(World& world) : world_(world), input_(world.Get<Input>()) {}

InputFeeder::~InputFeeder() {
  if (controller_) SDL_GameControllerClose(controller_);
}

void InputFeeder::SetWindowSize(Vec2 points, Vec2 pixels) {
  // The floor of 1 keeps FromWindow from dividing by zero when a window reports no size.
  points_ = glm::max(points, Vec2(1));
  pixels_ = glm::max(pixels, Vec2(1));
}

// Window points (origin top left) to screen pixels (origin lower left).
Vec2 InputFeeder::FromWindow(float x, float y) const {
  // With a window of 800x600 points and 1600x1200 pixels, a click at (100, 50) becomes (100, 550)
  // in points and then (200, 1100) in pixels.
  return Vec2(x, points_.y - y) * (pixels_ / points_);
}

std::optional<Key> InputFeeder::MapKey(SDL_Keycode k) {
  // The three ranges are mapped by offset, so the Key values for letters, digits and F1 to F12
  // must stay consecutive and in SDL's order. SDLK_d, for instance, is 3 past SDLK_a and gives
  // Key::A + 3.
  if (k >= SDLK_a && k <= SDLK_z)
    return static_cast<sf::Key>(static_cast<int>(sf::Key::A) + (k - SDLK_a));
  if (k >= SDLK_0 && k <= SDLK_9)
    return static_cast<sf::Key>(static_cast<int>(sf::Key::Num0) + (k - SDLK_0));
  if (k >= SDLK_F1 && k <= SDLK_F12)
    return static_cast<sf::Key>(static_cast<int>(sf::Key::F1) + (k - SDLK_F1));
  switch (k) {
    case SDLK_SPACE:
      return sf::Key::Space;
    case SDLK_RETURN:
      return sf::Key::Enter;
    case SDLK_KP_ENTER:
      return sf::Key::KeypadEnter;
    case SDLK_ESCAPE:
      return sf::Key::Escape;
    case SDLK_TAB:
      return sf::Key::Tab;
    case SDLK_BACKSPACE:
      return sf::Key::Backspace;
    case SDLK_LEFT:
      return sf::Key::Left;
    case SDLK_RIGHT:
      return sf::Key::Right;
    case SDLK_UP:
      return sf::Key::Up;
    case SDLK_DOWN:
      return sf::Key::Down;
    case SDLK_LSHIFT:
      return sf::Key::LeftShift;
    case SDLK_RSHIFT:
      return sf::Key::RightShift;
    case SDLK_LCTRL:
      return sf::Key::LeftCtrl;
    case SDLK_RCTRL:
      return sf::Key::RightCtrl;
    case SDLK_LALT:
      return sf::Key::LeftAlt;
    case SDLK_RALT:
      return sf::Key::RightAlt;
    default:
      return std::nullopt;
  }
}

// Face buttons are named by position, with SDL's A at the bottom. Buttons not listed give nullopt,
// which makes Handle drop the event.
std::optional<GamepadButton> InputFeeder::MapButton(Uint8 b) {
  switch (b) {
    case SDL_CONTROLLER_BUTTON_A:
      return GamepadButton::South;
    case SDL_CONTROLLER_BUTTON_B:
      return GamepadButton::East;
    case SDL_CONTROLLER_BUTTON_X:
      return GamepadButton::West;
    case SDL_CONTROLLER_BUTTON_Y:
      return GamepadButton::North;
    case SDL_CONTROLLER_BUTTON_BACK:
      return GamepadButton::Back;
    case SDL_CONTROLLER_BUTTON_START:
      return GamepadButton::Start;
    case SDL_CONTROLLER_BUTTON_GUIDE:
      return GamepadButton::Guide;
    case SDL_CONTROLLER_BUTTON_LEFTSHOULDER:
      return GamepadButton::LeftShoulder;
    case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER:
      return GamepadButton::RightShoulder;
    case SDL_CONTROLLER_BUTTON_LEFTSTICK:
      return GamepadButton::LeftStick;
    case SDL_CONTROLLER_BUTTON_RIGHTSTICK:
      return GamepadButton::RightStick;
    case SDL_CONTROLLER_BUTTON_DPAD_UP:
      return GamepadButton::DpadUp;
    case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
      return GamepadButton::DpadDown;
    case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
      return GamepadButton::DpadLeft;
    case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
      return GamepadButton::DpadRight;
    default:
      return std::nullopt;
  }
}

std::optional<GamepadAxis> InputFeeder::MapAxis(Uint8 a) {
  switch (a) {
    case SDL_CONTROLLER_AXIS_LEFTX:
      return GamepadAxis::LeftX;
    case SDL_CONTROLLER_AXIS_LEFTY:
      return GamepadAxis::LeftY;
    case SDL_CONTROLLER_AXIS_RIGHTX:
      return GamepadAxis::RightX;
    case SDL_CONTROLLER_AXIS_RIGHTY:
      return GamepadAxis::RightY;
    case SDL_CONTROLLER_AXIS_TRIGGERLEFT:
      return GamepadAxis::LeftTrigger;
    case SDL_CONTROLLER_AXIS_TRIGGERRIGHT:
      return GamepadAxis::RightTrigger;
    default:
      return std::nullopt;
  }
}

void InputFeeder::FeedKey(SDL_Keycode key, bool down) {
  const auto k = MapKey(key);
  if (!k) return;
  if (down) {
    // Input hears of a key only when the set changes: a second press of a held key is ignored, and
    // so is the release of a key that ReleaseAll has already let go.
    if (heldKeys_.insert(*k).second) input_.PressKey(*k);
  } else if (heldKeys_.erase(*k)) {
    input_.ReleaseKey(*k);
  }
}

bool InputFeeder::AdvertTakes(const SDL_Event& e) {
  DesktopAdService* ads = world_.TryGet<DesktopAdService>();
  if (!ads || !ads->overlay()) return false;
  // The checks keep this from running again on every event while the advert stays up, since
  // ReleaseAll clears all three.
  if (mouseDown_ || !fingers_.empty() || stickHeld_) ReleaseAll();  // the game is covered
  std::optional<Vec2> press;
  if (e.type == SDL_MOUSEBUTTONDOWN && e.button.which != SDL_TOUCH_MOUSEID &&
      e.button.button == SDL_BUTTON_LEFT)
    press = FromWindow(static_cast<float>(e.button.x), static_cast<float>(e.button.y));
  // SDL gives touches as fractions of the window from its top left, so they scale straight to
  // pixels: (0.25, 0.1) on 1000x2000 pixels becomes (250, 1800).
  if (e.type == SDL_FINGERDOWN) press = Vec2(e.tfinger.x, 1 - e.tfinger.y) * pixels_;
  // Moves and lifts are swallowed, but keys and controller events still pass, so plugging in or
  // removing a pad is noticed behind the advert.
  if (!press)
    return e.type == SDL_MOUSEMOTION || e.type == SDL_MOUSEBUTTONUP || e.type == SDL_FINGERMOTION ||
           e.type == SDL_FINGERUP;
  const Screen& screen = world_.Get<Screen>();
  // A press outside the close button is taken as well, so nothing under the advert reacts to it.
  if (LayoutAdOverlay(screen.size(), screen.safeArea()).close.Contains(*press)) ads->CloseAd();
  return true;
}

void InputFeeder::Handle(const SDL_Event& e) {
  if (AdvertTakes(e)) return;
  switch (e.type) {
    case SDL_KEYDOWN:
    case SDL_KEYUP:
      // The system's auto-repeat is dropped here; a key counts as pressed once until it comes up.
      if (!e.key.repeat) FeedKey(e.key.keysym.sym, e.type == SDL_KEYDOWN);
      break;
    // Touches also arrive as mouse events marked SDL_TOUCH_MOUSEID; the finger events count.
    case SDL_MOUSEBUTTONDOWN:
      if (e.button.which != SDL_TOUCH_MOUSEID && e.button.button == SDL_BUTTON_LEFT &&
          !mouseDown_) {
        mouseDown_ = true;
        input_.PointerDown(kMousePointer, FromWindow(static_cast<float>(e.button.x),
                                                     static_cast<float>(e.button.y)));
      }
      break;
    case SDL_MOUSEMOTION:
      if (e.motion.which != SDL_TOUCH_MOUSEID && mouseDown_)
        input_.PointerMove(kMousePointer, FromWindow(static_cast<float>(e.motion.x),
                                                     static_cast<float>(e.motion.y)));
      break;
    case SDL_MOUSEBUTTONUP:
      // A lift counts only if its press was passed on, so a press that an advert swallowed leaves
      // no stray PointerUp.
      if (e.button.which != SDL_TOUCH_MOUSEID && e.button.button == SDL_BUTTON_LEFT && mouseDown_) {
        mouseDown_ = false;
        input_.PointerUp(kMousePointer, FromWindow(static_cast<float>(e.button.x),
                                                   static_cast<float>(e.button.y)));
      }
      break;
    case SDL_FINGERDOWN: {
      // A second down for a finger already tracked would replace its id and leave the first
      // pointer held for good.
      if (fingers_.count(e.tfinger.fingerId)) break;
      // SDL's finger ids are 64-bit, so each touch gets a small int of its own. These count up
      // from 1, while the mouse and stick ids start at 1 << 20.
      const int id = fingers_[e.tfinger.fingerId] = nextFinger_++;
      input_.PointerDown(id, Vec2(e.tfinger.x, 1 - e.tfinger.y) * pixels_);
      break;
    }
    case SDL_FINGERMOTION:
      // A finger that went down while an advert was up has no entry here, so its later moves and
      // lift are ignored.
      if (auto it = fingers_.find(e.tfinger.fingerId); it != fingers_.end())
        input_.PointerMove(it->second, Vec2(e.tfinger.x, 1 - e.tfinger.y) * pixels_);
      break;
    case SDL_FINGERUP:
      if (auto it = fingers_.find(e.tfinger.fingerId); it != fingers_.end()) {
        input_.PointerUp(it->second, Vec2(e.tfinger.x, 1 - e.tfinger.y) * pixels_);
        fingers_.erase(it);
      }
      break;
    case SDL_CONTROLLERDEVICEADDED:
      // One controller is used at a time; others are ignored while it is open. In this event
      // `which` is a device index, as SDL_GameControllerOpen expects.
      if (!controller_ && (controller_ = SDL_GameControllerOpen(e.cdevice.which)))
        input_.SetGamepadConnected(true);
      break;
    case SDL_CONTROLLERDEVICEREMOVED:
      // On removal `which` is an instance id instead, so it is compared with the open pad's own
      // id. Clearing the pointer lets the next added controller be opened.
      if (controller_ &&
          SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(controller_)) == e.cdevice.which) {
        SDL_GameControllerClose(controller_);
        controller_ = nullptr;
        input_.SetGamepadConnected(false);
      }
      break;
    case SDL_CONTROLLERAXISMOTION:
      if (const auto axis = MapAxis(e.caxis.axis)) {
        // The raw range is -32768 to 32767, so the lowest value would come out just under -1
        // without the clamp.
        float v = std::clamp(static_cast<float>(e.caxis.value) / 32767.0f, -1.0f, 1.0f);
        if (*axis == GamepadAxis::LeftY || *axis == GamepadAxis::RightY) v = -v;  // +y up
        input_.SetGamepadAxis(*axis, v);
      }
      break;
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP:
      if (const auto b = MapButton(e.cbutton.button))
        input_.SetGamepadButton(*b, e.type == SDL_CONTROLLERBUTTONDOWN);
      break;
    default:
      break;
  }
}

// Adds keys and pad into one direction no longer than 1. Opposite keys cancel, and Right with Up
// gives (1, 1), which is scaled to about (0.71, 0.71) so that diagonals are no stronger. Shorter
// vectors keep their length, so a half-tilted pad stays at half strength.
Vec2 InputFeeder::StickDirection() const {
  auto held = [&](sf::Key a, sf::Key b) {
    return heldKeys_.count(a) || heldKeys_.count(b) ? 1.0f : 0.0f;
  };
  Vec2 d(held(sf::Key::Right, sf::Key::D) - held(sf::Key::Left, sf::Key::A),
         held(sf::Key::Up, sf::Key::W) - held(sf::Key::Down, sf::Key::S));
  const Vec2 pad(input_.GetAxis(GamepadAxis::LeftX), input_.GetAxis(GamepadAxis::LeftY));
  // Inside the dead zone the pad adds nothing, so a resting stick's drift can't hold the on-screen
  // stick. Outside it the tilt is used as it is, not rescaled from the edge of the zone.
  if (glm::length(pad) > kGamepadDeadZone) d += pad;
  const float length = glm::length(d);
  return length > 1 ? d / length : d;
}

void InputFeeder::DriveStick() {
  const Vec2 dir = StickDirection();
  FixedJoystick* stick = world_.FindObjectOfType<FixedJoystick>();
  const DesktopAdService* ads = world_.TryGet<DesktopAdService>();
  // Any one of these lets go of the stick: no direction, no stick in the scene, or an advert on
  // top. The pointer is lifted only if it was down.
  if (dir == Vec2(0) || !stick || (ads && ads->overlay())) {
    if (stickHeld_) input_.PointerUp(kStickPointer, stickCentre_);
    stickHeld_ = false;
    return;
  }
  world_.Get<UiLayout>().Run();  // where the stick is on this screen
  const Rect r = stick->rectTransform().screenRect();
  stickCentre_ = r.center();
  // The press lands on the centre and the move follows in the same call, so the drag starts from
  // the middle. For a 200x200 stick centred at (150, 150), direction (1, 0) moves the pointer to
  // (250, 150), the right edge.
  if (!stickHeld_) input_.PointerDown(kStickPointer, stickCentre_);
  stickHeld_ = true;
  input_.PointerMove(kStickPointer, stickCentre_ + dir * r.size() * 0.5f);
}

void InputFeeder::Rumble(HapticType type) {
  if (!controller_) return;
  struct Pattern {
    float low, high;
    Uint32 ms;
  };
  // Any type other than Success and Failure gets the short, weak pulse. Strengths are fractions of
  // 0xFFFF, so 0.3 becomes 19660.
  const Pattern p = type == HapticType::Success   ? Pattern{0.3f, 0.7f, 120}
                    : type == HapticType::Failure ? Pattern{0.8f, 0.3f, 300}
                                                  : Pattern{0.15f, 0.25f, 40};
  SDL_GameControllerRumble(controller_, static_cast<Uint16>(p.low * 0xFFFF),
                           static_cast<Uint16>(p.high * 0xFFFF), p.ms);
}

// Pointers are cancelled here, not lifted as in Handle. Once the records are empty, a late key-up
// or finger-up from SDL finds no match and does nothing.
void InputFeeder::ReleaseAll() {
  for (sf::Key k : heldKeys_) input_.ReleaseKey(k);
  heldKeys_.clear();
  if (mouseDown_) input_.PointerCancel(kMousePointer);
  mouseDown_ = false;
  for (const auto& [finger, id] : fingers_) input_.PointerCancel(id);
  fingers_.clear();
  if (stickHeld_) input_.PointerCancel(kStickPointer);
  stickHeld_ = false;
}

}  // namespace sf
