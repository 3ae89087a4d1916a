#pragma once
#include <gtest/gtest.h>

#include "engine/scene/world.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/screen.h"
#include "engine/ui/ui_system.h"

namespace sf::testing {

// A 1080 x 1920 canvas on a screen of the same size, so canvas units are pixels.
class UiFixture : public ::testing::Test {
 protected:
  World world;
  Input& input = world.Get<Input>();
  UiSystem& ui = world.Get<UiSystem>();
  GameObject& canvasObject = world.CreateObject("Canvas");
  Canvas& canvas = canvasObject.AddComponent<Canvas>();

  // A rectangle with its lower-left corner at `position` inside its parent.
  GameObject& Rectangle(std::string name, Vec2 position, Vec2 size, GameObject* parent = nullptr) {
    GameObject& go =
        world.CreateObject(std::move(name), &(parent ? *parent : canvasObject).transform());
    auto& rt = go.AddComponent<RectTransform>();
    rt.anchorMin = rt.anchorMax = rt.pivot = Vec2(0);
    rt.anchoredPosition = position;
    rt.sizeDelta = size;
    return go;
  }
  Image& Panel(std::string name, Vec2 position, Vec2 size, GameObject* parent = nullptr) {
    return Rectangle(std::move(name), position, size, parent).AddComponent<Image>();
  }
  Button& MakeButton(std::string name, Vec2 position, Vec2 size, GameObject* parent = nullptr,
                     int* clicks = nullptr) {
    GameObject& go = Panel(std::move(name), position, size, parent).gameObject();
    auto& b = go.AddComponent<Button>();
    if (clicks) b.onClick.Subscribe([clicks] { ++*clicks; });
    return b;
  }
  CanvasGroup& Group(GameObject& go) { return go.AddComponent<CanvasGroup>(); }

  // A finger down and up at a point, routed at the next frame.
  void TapAt(Vec2 p, int id = 1) {
    input.PointerDown(id, p);
    input.PointerUp(id, p);
    world.Frame();
  }
};

}  // namespace sf::testing
