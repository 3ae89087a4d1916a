#pragma once
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/object.h"

namespace sf {

class GameObject;
class World;

// A build or upgrade spot as drawn: where its marking lies and, while its label is on the
// screen, the price written on it.
struct SeenSpot {
  Vec3 position{0};
  std::optional<int> price;
};

// An interface button that is shown and takes taps, with the words written on it.
struct SeenButton {
  WeakRef<GameObject> control;
  std::string label;
};

// A zone marked on the ground: its middle and how far its marking reaches.
struct SeenZone {
  Vec3 center{0};
  float radius = 0;
};

// What a player sees in one frame: the objects drawn in the world and the interface shown
// over them. Read only from what the renderer draws (visible mesh renderers, shown labels,
// bars and buttons), never from the rules behind them.
struct VisibleView {
  std::optional<Vec3> self;            // the player's tank
  std::optional<int> coins;            // the coin counter
  std::optional<float> health;         // the health bar's fill, 0 to 1
  std::vector<Vec3> coinPickups;       // coins lying or flying in the world
  std::vector<Vec3> crates;            // supply crates falling or lying in the world
  std::vector<SeenSpot> buildSpots;    // places still to be built
  std::vector<SeenSpot> upgradeSpots;  // green places beside standing barracks
  std::optional<Vec3> battleZone;      // the red and white ring
  bool battleZoneWaiting = false;      // the ring shows its waiting look (the army is home)
  std::vector<Vec3> enemies;           // living enemy units, towers' gunners among them
  std::vector<Vec3> army;              // living units of the player's side
  std::vector<Vec3> unitSlots;         // the marked standing places in front of barracks
  // In draw order, topmost last; the upgrade bars and the tier offer aside.
  std::vector<SeenButton> buttons;
  bool advertShown = false;             // a full-screen advert covers the game
  std::optional<SeenZone> upgradeArea;  // the ring where the upgrade window opens
  std::optional<float> upgradeGauge;    // its gauge's fill, 0 to 1, while it is shown
  std::vector<SeenButton> upgradeBars;  // the upgrade window's bar buttons, while it is open
  std::optional<SeenButton> tierOffer;  // the tier offer's buy button, while its tab is open
  std::optional<SeenZone> healArea;     // the heal zone's marking
  std::optional<int> secondsLeft;       // the countdown, on a level with a time limit
  bool supportOffered = false;          // the support button shows its offer
};

// The names of the upgrade window's bar buttons.
const std::vector<std::string>& UpgradeBarNames();
// The name of the tier offer's buy button.
const std::string& TierOfferName();

// The whole number a text reads, if it reads one.
std::optional<int> ReadNumber(const std::string& text);

// Objects known by their names, for looks taken often: a found object is kept while it
// lasts; a name not found is looked for again only after a while.
class NameCache {
 public:
  static constexpr double RETRY_SECONDS = 1;
  // The object of that name, found active; it may have been hidden since.
  const GameObject* Find(World& world, const std::string& name);

 private:
  struct Entry {
    WeakRef<GameObject> object;
    double retryAt = 0;
  };
  std::map<std::string, Entry> entries_;
};

// Looks at the world as a player would.
VisibleView Look(World& world, NameCache& names);
VisibleView Look(World& world);

// The distance between two points over the ground, heights left out.
float Flat(Vec3 a, Vec3 b);

// Whether any mesh renderer on or below `object` draws this frame.
bool Drawn(const GameObject& object);

}  // namespace sf
