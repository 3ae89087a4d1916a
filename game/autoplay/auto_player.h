#pragma once
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/ui/stick_finger.h"
#include "game/autoplay/visible_view.h"

namespace sf {

class PlayerController;
class World;

// Plays the game as a player would: it looks at what is drawn (VisibleView), moves a finger
// on the stick and taps shown buttons. It gathers coins, pays into build and upgrade spots,
// buys the tank's upgrades in the upgrade window, heals in the heal zone, sends the army from
// the battle-start zone once the barracks' places are full (at once when the countdown runs
// short), follows the army to the fight at a distance where the turret reaches, takes the
// support offers, buys the next tier once the upgrades unlock it, takes supply drops and
// fetches their crates, and answers the windows.
class AutoPlayer {
 public:
  static constexpr double THINK_SECONDS = 0.1;  // between two looks at the screen
  // How near the tank comes to the nearest enemy in a fight: inside the turret's reach, at
  // the edge of what shoots back.
  static constexpr float STANDOFF = 13;
  // Coins this near a living enemy wait until the fight is over (a rocket salvo there takes
  // most of the tank's health); the coin it is already after may lie a little nearer, so
  // that it does not turn back and forth at the edge.
  static constexpr float DANGER = 20;
  static constexpr float DANGER_CHASED = 17;
  // Below this health it drives home from any enemy this near: some shoot from far.
  static constexpr float RETREAT_HEALTH = 0.35f;
  static constexpr float RETREAT_DISTANCE = 30;
  static constexpr float HOLD_BACK_MARGIN = 5;
  static constexpr double HOLD_BACK_PATIENCE = 30;  // seconds without an enemy falling
  static constexpr float HUNT_HEALTH = 0.6f;        // goes out alone only while this sound
  static constexpr float HEAL_HEALTH = 0.9f;        // heals before it leaves the base
  // With a heal zone it goes home from the fight this hurt: a sniper takes a third in one hit.
  static constexpr float HEAL_RETREAT_HEALTH = 0.6f;
  // A zone acts on the tank as it comes in: one that has done nothing for this long while the
  // tank stood in it is left alone for a while, and stepped out of before it is tried again.
  static constexpr double ZONE_PATIENCE = 3;
  // With this little time left on the countdown the army goes as it is.
  static constexpr int HURRY_SECONDS = 90;
  // An army that has not grown for this long goes, even with places still empty.
  static constexpr double ARMY_PATIENCE = 20;
  // The words on the buttons it presses, most wanted first.
  static const std::vector<std::string>& ButtonWords();

  explicit AutoPlayer(World& world) : world_(world) {}
  // Call before every frame.
  void Step();

  const std::string& intent() const { return intent_; }  // what it is doing, in words

 private:
  struct Goal {
    Vec3 at{0};
    float arrive = 1;  // stand still once this near
    std::string why;
  };
  struct Avoided {
    Vec3 at{0};
    double until = 0;
  };
  // What the upgrade window showed of one bar: its price, or at least what it costs.
  struct BarPrice {
    std::optional<int> price;
    int atLeast = 1;
    bool top = false;  // "MAX"
  };

  void Think(double now);
  bool AnswerWindow(const VisibleView& view, double now);
  // Presses the upgrade bar it can pay, the cheapest first, else the advert of the last bar
  // the next tier waits for; false when there is none.
  bool BuyUpgrades(const VisibleView& view, double now);
  // In the upgrade window once every bar reads "MAX": the tiers tab, the offer, and back to
  // the new tier's upgrades; false when there is nothing of it to do.
  bool BuyTier(const VisibleView& view, double now);
  // Whether the next tier is worth a visit to the upgrade area: its offer, or the advert of the
  // last upgrade it waits for.
  bool TierWanted(const VisibleView& view, double now) const;
  bool BarTop(const std::string& name) const;  // the bar read "MAX" when last seen
  bool AllBarsTop() const;
  // The one bar not at its top while the others are.
  std::optional<std::string> LastBarToTop() const;
  // Whether this button's advert may be asked for: one that did not pay is not asked for
  // again at once.
  bool AdvertDue(const std::string& button, double now) const;
  // Coins kept for the army: the cheapest place on the base still to be paid.
  int Reserve() const;
  // Taps the shown offer of a supply drop or of support.
  void TakeOffers(const VisibleView& view, double now);
  bool Press(const SeenButton& button, double now);
  // Taps a bar or the tier offer showing `price`, or its advert look without one; false when
  // nothing took the tap.
  bool TapToBuy(GameObject& control, std::optional<int> price, double now);
  // A tap as a finger makes it, written to the input log; false when nothing took it.
  bool Tap(GameObject& control);
  // The cheapest upgrade as far as it knows, if the wallet pays it.
  std::optional<int> AffordableUpgrade(const VisibleView& view) const;
  std::optional<Goal> Decide(const VisibleView& view, double now);
  std::optional<Goal> AtBase(const VisibleView& view, double now);
  std::optional<Goal> InFight(const VisibleView& view, bool cautious);
  // Toward the enemy nearest the tank, to stop `keep` metres short of it.
  std::optional<Goal> ToTheFight(const VisibleView& view, float keep, const char* why) const;
  // A supply crate, else the nearest coin within `within`.
  std::optional<Goal> NearestPickup(const VisibleView& view, float within) const;
  // The nearest of `pickups` it can fetch now: within reach, no higher than `height` above
  // the tank, clear of the fight.
  std::optional<Vec3> Fetchable(const VisibleView& view, const std::vector<Vec3>& pickups,
                                float within, float height) const;
  std::optional<Goal> SpotToPay(const VisibleView& view, double now);
  // Into a zone that acts on the tank as it comes in.
  Goal Visit(const SeenZone& zone, const char* why, double now);
  // Adds what earlier looks showed and this one cannot: prices of labels off the screen,
  // enemies too far away to be drawn.
  void Remember(VisibleView& view);
  bool Avoids(Vec3 at) const;
  Vec2 Steer(const Goal& goal, double now);
  Vec2 WayTo(Vec3 goal) const;  // where to head for on the ground toward `goal`
  void StartOver();
  void StandStill();
  void Hold(Vec2 direction);  // the finger on the stick
  void SetIntent(const std::string& why, std::optional<Vec3> at = std::nullopt);

  World& world_;
  NameCache names_;
  StickFinger stick_{7002};
  Vec2 held_{0};                      // where the finger was last moved
  WeakRef<PlayerController> player_;  // whose level the memory is of
  double nextThink_ = 0;
  std::string intent_ = "waiting";
  Vec3 self_{0};

  // Remembered from earlier looks: labels leave the screen with the camera.
  std::vector<SeenSpot> buildSpots_, upgradeSpots_;
  std::vector<Vec3> enemies_;
  std::vector<Avoided> avoided_;  // goals it could not reach, left alone for a while
  std::vector<Vec3> givenUp_;
  std::vector<Vec3> coinsBefore_;  // as the last look showed them
  std::optional<SeenZone> upgradeArea_, healArea_;
  std::optional<int> coins_;     // the counter's last reading, less what it paid since
  std::optional<Vec3> leaving_;  // the middle of a zone it steps out of
  std::optional<double> insideSince_;
  // Kept over level runs: the prices are the game's, not the level's.
  std::map<std::string, BarPrice> barPrices_;
  // What the tiers tab showed last: a tier for sale or none; nothing before the first look.
  std::optional<bool> tierForSale_;
  std::optional<int> tierPrice_;            // as the offer read last, if it showed one
  std::map<std::string, double> advertAt_;  // when each button's advert was last asked for
  size_t armySize_ = 0;
  double armyGrewAt_ = 0;
  size_t enemyCount_ = 0;
  double enemiesFellAt_ = 0;

  // Stuck against something in its way: the tank does not move though the stick is held.
  std::optional<Vec3> lastPosition_;
  int stillThinks_ = 0;
  double detourUntil_ = 0;
  float detourTurn_ = 90;
  std::optional<Vec3> goalAt_;
  double goalSince_ = 0;

  WeakRef<GameObject> lastTapped_;
  int tapsOnIt_ = 0;
  double lastTapAt_ = -100;
  // The upgrade bar last pressed and what it read then: a press that changed nothing is not
  // made again while the window stays open.
  WeakRef<GameObject> lastBar_;
  std::string lastBarLabel_;
};

}  // namespace sf
