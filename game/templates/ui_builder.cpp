/*
 * Creates interface objects as children of a given parent and returns the object or component for
 * the caller to set up further. Panel and Label add an image or a text to a Rect, and MakeButton
 * joins a Panel, a Button and a Label, so a change to Rect moves them all. Window puts a fader
 * group on a Fill.
 */
#include "game/templates/ui_builder.h"

#include "engine/scene/world.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"

namespace sf::ui_builder {

GameObject& Rect(GameObject& parent, const std::string& name, Vec2 anchor, Vec2 size, Vec2 offset) {
  GameObject& go = parent.world().CreateObject(name, &parent.transform());
  RectTransform& rt = go.AddComponent<RectTransform>();
  // Both anchors share one point, so the rectangle does not stretch with its parent and
  // `sizeDelta` is its full size.
  rt.SetAnchors(anchor, anchor);
  rt.pivot = Vec2(0.5f);
  rt.anchoredPosition = offset;
  rt.sizeDelta = size;
  return go;
}

GameObject& Fill(GameObject& parent, const std::string& name) {
  GameObject& go = parent.world().CreateObject(name, &parent.transform());
  go.AddComponent<RectTransform>().Stretch();
  return go;
}

Image& Panel(GameObject& parent, const std::string& name, Vec2 anchor, Vec2 size, Vec4 color,
             Vec2 offset) {
  Image& image = Rect(parent, name, anchor, size, offset).AddComponent<Image>();
  image.color = color;
  return image;
}

Text& Label(GameObject& parent, const std::string& name, const std::string& text, float fontSize,
            Vec2 anchor, Vec2 size, Vec2 offset) {
  Text& label = Rect(parent, name, anchor, size, offset).AddComponent<Text>();
  label.text = text;
  label.fontSize = fontSize;
  label.color = kTextColor;
  label.outlineColor = Vec4(0, 0, 0, 0.8f);
  label.outlineWidth = 3;
  label.bestFit = true;
  // Lets taps pass through, so the label on a button does not block the button.
  label.raycastTarget = false;
  return label;
}

Button& MakeButton(GameObject& parent, const std::string& name, const std::string& label,
                   Vec2 anchor, Vec2 size, Vec2 offset) {
  Image& background = Panel(parent, name, anchor, size, kButtonColor, offset);
  background.sprite = "rounded";
  Button& button = background.gameObject().AddComponent<Button>();
  // Leaves a margin of 20 at each side and 10 above and below: a 560 x 150 button gets a 520 x 130
  // label.
  Label(background.gameObject(), name + " Label", label, 56, Vec2(0.5f), size - Vec2(40, 20));
  return button;
}

CanvasGroup& Window(GameObject& parent, const std::string& name, bool backdrop) {
  GameObject& go = Fill(parent, name);
  if (backdrop) {
    Image& shade = go.AddComponent<Image>();
    shade.color = Vec4(0, 0, 0, 0.55f);
  }
  return go.AddComponent<CanvasGroup>();
}

}  // namespace sf::ui_builder
