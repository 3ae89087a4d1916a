/*
 * Builds the start-up canvas in one call: a background, the title and two rings in the same place,
 * of which the LoadingMark on the root is handed the upper, fillable one.
 */
#include "game/templates/startup_screen.h"

#include "engine/scene/world.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "game/templates/ui_builder.h"
#include "game/ui/loading_mark.h"

namespace sf {

void BuildStartupScreen(World& world) {
  using namespace ui_builder;
  GameObject& root = world.CreateObject("StartupCanvas");
  root.AddComponent<Canvas>();
  Fill(root, "StartupBackground").AddComponent<Image>().color = kPanelColor;
  Label(root, "GameTitle", "STEELFRONT", 150, Vec2(0.5f, 0.6f), Vec2(960, 220));
  Panel(root, "LoadingTrack", Vec2(0.5f, 0.4f), Vec2(140, 140), Vec4(1, 1, 1, 0.15f)).sprite =
      "ring";
  // Matches the track's place and size, so that a partial fill runs exactly along the faint ring.
  Image& ring = Panel(root, "LoadingRing", Vec2(0.5f, 0.4f), Vec2(140, 140), kButtonColor);
  ring.sprite = "ring";
  ring.type = ImageType::Filled;
  ring.fillAmount = 0;
  root.AddComponent<LoadingMark>().ring = &ring;
}

}  // namespace sf
