/*
 * Times a layout pass over a generated interface. The builder nests a canvas, windows, buttons and
 * their labels and icons until the requested number of rectangles exists, and the benchmark then
 * runs the layout repeatedly on that unchanged tree.
 */
#include <benchmark/benchmark.h>

#include <string>

#include "engine/scene/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_system.h"

namespace {

// Windows of rows of buttons with labels and icons: a screen of the game's kind, `n`
// rectangles in all.
void BuildInterface(sf::World& world, int n) {
  sf::GameObject& root = world.CreateObject("Canvas");
  root.AddComponent<sf::Canvas>();
  int made = 1, row = 0;
  sf::GameObject* window = nullptr;
  while (made < n) {
    // Row 0 passes this test too, so window is set before the first button needs it. A full window
    // adds 25 rectangles: itself and 8 rows of 3.
    if (row % 8 == 0) {
      window = &world.CreateObject("Window", &root.transform());
      window->AddComponent<sf::RectTransform>().Stretch(sf::Vec2(40), sf::Vec2(40));
      window->AddComponent<sf::CanvasGroup>();
      ++made;
    }
    sf::GameObject& button =
        world.CreateObject("Button" + std::to_string(row), &window->transform());
    auto& rt = button.AddComponent<sf::RectTransform>();
    // Each row takes a band 0.12 of the window high, less a 0.02 gap: row 0 spans 0.88 to 0.98 and
    // row 7 spans 0.04 to 0.14, so eight rows fit.
    rt.SetAnchors({0.1f, 1.f - 0.12f * static_cast<float>(row % 8 + 1)},
                  {0.9f, 1.f - 0.12f * static_cast<float>(row % 8) - 0.02f});
    rt.sizeDelta = sf::Vec2(0);
    button.AddComponent<sf::Image>();
    button.AddComponent<sf::Button>();
    ++made;
    // The count is checked again for each child, so the last button may get a label and no icon,
    // as happens with n = 500.
    for (int part = 0; part < 2 && made < n; ++part, ++made) {
      sf::GameObject& child = world.CreateObject(part ? "Icon" : "Label", &button.transform());
      child.AddComponent<sf::RectTransform>().Stretch(sf::Vec2(20), sf::Vec2(20));
      if (part) {
        child.AddComponent<sf::Image>().sprite = "coin";
      } else {
        auto& text = child.AddComponent<sf::Text>();
        text.text = "Upgrade damage " + std::to_string(row * 25) + " coins";
      }
    }
    ++row;
  }
}

void BM_UiLayout(benchmark::State& state) {
  sf::World world;
  BuildInterface(world, static_cast<int>(state.range(0)));
  auto& layout = world.Get<sf::UiLayout>();
  layout.Run();  // text is set once and then reused while it does not change
  for (auto _ : state) {
    layout.Run();
    benchmark::DoNotOptimize(layout.elements().data());
  }
  state.counters["elements"] = static_cast<double>(layout.elements().size());
}
BENCHMARK(BM_UiLayout)->Arg(500);

}  // namespace
