#pragma once
#include "engine/core/object.h"
#include "engine/scene/world.h"

namespace sf {

class Text;

// The countdown on the game screen; it stays hidden on a level without a time limit.
class TimerDisplay : public Singleton<TimerDisplay> {
 public:
  WeakRef<Text> timerText;
  WeakRef<GameObject> panel;  // the countdown's box, shown with its first time

  // Minutes and seconds of the duration without leading zeros (65 s: "1:5"); hours are
  // dropped.
  void SetTime(float time);

  void Awake() override;
};

}  // namespace sf
