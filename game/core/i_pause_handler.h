#pragma once

namespace sf {

// A participant of the cooperative pause: each one stops and resumes its own work.
class IPauseHandler {
 public:
  virtual ~IPauseHandler() = default;
  virtual void SetPause(bool isPaused) = 0;
};

}  // namespace sf
