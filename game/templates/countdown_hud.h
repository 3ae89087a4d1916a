#pragma once

namespace sf {

class GameObject;

// The countdown box at the top centre of the game screen, with its label "TimerText"; it
// shows on levels with a time limit only.
void BuildCountdown(GameObject& safeArea);

}  // namespace sf
