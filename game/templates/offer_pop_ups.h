#pragma once
#include <string>

#include "game/audio/sound_so.h"

namespace sf {

class GameObject;
class Image;
class ScreenLayout;
class SupportButton;

// The offer windows over every window of the canvas, and the support button's offer look
// and timer ring.
void BuildOfferPopUps(GameObject& canvas, ScreenLayout& layout, SupportButton& supportButton);
// The timer ring in an offer button's top right corner, on a dark disc named name + "BG".
Image& OfferRing(GameObject& button, const std::string& name);
// What the scheduler plays as an offer opens.
SoundSO PopUpSound();

}  // namespace sf
