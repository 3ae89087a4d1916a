#pragma once
#include <string>

#include "engine/core/math.h"

namespace sf {

class Button;
class CanvasGroup;
class GameObject;
class Image;
class Text;

// Small helpers that build interface objects in canvas units (1080 x 1920 reference).
namespace ui_builder {

inline const Vec4 kPanelColor{0.12f, 0.14f, 0.18f, 1};
inline const Vec4 kButtonColor{0.18f, 0.50f, 0.88f, 1};
inline const Vec4 kTextColor{0.96f, 0.96f, 0.98f, 1};
inline const Vec4 kPriceColor{0.95f, 0.76f, 0.19f, 1};  // coin gold

// A rectangle anchored at `anchor` (fractions of the parent), centred there plus `offset`.
GameObject& Rect(GameObject& parent, const std::string& name, Vec2 anchor, Vec2 size,
                 Vec2 offset = Vec2(0));
// A rectangle filling its parent.
GameObject& Fill(GameObject& parent, const std::string& name);
Image& Panel(GameObject& parent, const std::string& name, Vec2 anchor, Vec2 size, Vec4 color,
             Vec2 offset = Vec2(0));
Text& Label(GameObject& parent, const std::string& name, const std::string& text, float fontSize,
            Vec2 anchor, Vec2 size, Vec2 offset = Vec2(0));
// A button with its label as a child named "<name> Label".
Button& MakeButton(GameObject& parent, const std::string& name, const std::string& label,
                   Vec2 anchor, Vec2 size = Vec2(560, 150), Vec2 offset = Vec2(0));
// A full-screen window: a fader group over an optional backdrop.
CanvasGroup& Window(GameObject& parent, const std::string& name, bool backdrop);

}  // namespace ui_builder
}  // namespace sf
