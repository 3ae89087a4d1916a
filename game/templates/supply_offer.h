#pragma once

namespace sf {

class GameObject;
class ScreenLayout;

// The supply button on the game screen (above the support button) with its timer ring, and
// the supply offer window over every window of the canvas.
void BuildSupplyOffer(GameObject& canvas, GameObject& hud, ScreenLayout& layout);

}  // namespace sf
