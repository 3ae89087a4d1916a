#pragma once

namespace sf {

// Closes the tutorial for good once a level is won (TutorialManager).
class ITutorialFinisher {
 public:
  virtual ~ITutorialFinisher() = default;
  virtual void TryFinishTutorial() = 0;
};

}  // namespace sf
