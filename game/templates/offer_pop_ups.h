#pragma once
#include "game/audio/sound_so.h"

namespace sf {

class GameObject;
class ScreenLayout;
class SupportButton;

// The offer windows over every window of the canvas, and the support button's offer look
// and timer ring.
void BuildOfferPopUps(GameObject& canvas, ScreenLayout& layout, SupportButton& supportButton);
// What the scheduler plays as an offer opens.
SoundSO PopUpSound();

}  // namespace sf
