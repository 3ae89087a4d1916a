#pragma once
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/input/keys.h"
#include "engine/ui/stick_finger.h"

namespace sf {

class World;

// Timed inputs for headless runs, one JSON object a line:
//   {"at": 1.5, "stick": [0, 1]}   held until the next stick line; [0, 0] releases
//   {"at": 3, "tap": "ObjectName"}  {"at": 4, "key": "space"}
//   {"at": 9, "dump": "name"}       {"at": 20, "quit": true}
class InputScript {
 public:
  enum class Kind { Stick, Tap, Key, Dump, Quit };
  struct Step {
    double at = 0;
    Kind kind = Kind::Quit;
    Vec2 stick{0};
    std::string name;  // tap target or dump name
    Key key = Key::Unknown;
    int line = 0;
  };

  // The steps of a script's text in time order, or nothing with `error` naming the line.
  static std::optional<InputScript> Parse(const std::string& text, std::string* error);

  // Feeds every step due at the world's game time; dumps go to onDump.
  void Dispatch(World& world, const std::function<void(const std::string&)>& onDump);
  bool quitRequested() const { return quit_; }
  bool finished() const { return next_ >= steps_.size(); }
  const std::vector<Step>& steps() const { return steps_; }

 private:
  void MoveStick(World& world, Vec2 direction);

  std::vector<Step> steps_;
  size_t next_ = 0;
  std::vector<Key> held_;  // keys pressed last frame, released now
  StickFinger stick_{7001};
  bool quit_ = false;
};

}  // namespace sf
