#include "game/autoplay/auto_player.h"

#include <fmt/format.h>

#include <algorithm>
#include <limits>

#include "engine/core/log.h"
#include "engine/nav/nav_mesh.h"
#include "engine/nav/navigation.h"
#include "engine/scene/world.h"
#include "engine/ui/ui_system.h"
#include "game/core/input_log.h"
#include "game/player/player_controller.h"

namespace sf {
namespace {

// The nearest of `points` to `from`, or nothing for an empty list.
std::optional<Vec3> Nearest(const std::vector<Vec3>& points, Vec3 from) {
  std::optional<Vec3> best;
  for (const Vec3& p : points)
    if (!best || Flat(p, from) < Flat(*best, from)) best = p;
  return best;
}

float Distance(const std::vector<Vec3>& points, Vec3 from) {
  const auto p = Nearest(points, from);
  return p ? Flat(*p, from) : std::numeric_limits<float>::infinity();
}

// Spots as seen now, each with its price from this look or, off the screen, the last one read.
void Merge(std::vector<SeenSpot>& known, const std::vector<SeenSpot>& seen) {
  std::vector<SeenSpot> merged = seen;
  for (SeenSpot& spot : merged) {
    if (spot.price) continue;
    for (const SeenSpot& old : known)
      if (Flat(old.position, spot.position) < 0.5f) spot.price = old.price;
  }
  known = std::move(merged);
}

// Coins fly to the tank from about this far; nearer, the hull would push a coin that may not
// be taken yet.
constexpr float COIN_PULL = 2.5f;
// Coins this high above the ground lie on a tower's top, out of the collector's reach.
constexpr float COIN_REACH_HEIGHT = 3;
constexpr float COIN_STILL = 0.2f;         // moved less than this between two looks
constexpr float ENEMY_MOVED = 1.5f;        // a seen enemy this near a remembered one is it
constexpr float ENEMIES_SEEN_WITHIN = 60;  // enemies this near the tank are always drawn
constexpr float STUCK_STEP = 0.05f;        // moved less than this in a look while driving: stuck
constexpr int STUCK_THINKS = 3;
constexpr double DETOUR_SECONDS = 0.8;
constexpr double GIVE_UP_SECONDS = 25;  // chasing one goal this long: leave it for a while
constexpr double AVOID_SECONDS = 60;
constexpr float STEER_STEP_DEGREES = 2;
constexpr float CORNER_REACHED = 1;
constexpr double TAP_AGAIN_SECONDS = 3;  // a window that stays after a tap is tapped again
constexpr int TAPS_BEFORE_NEXT = 2;      // then the next button of the window is tried
// The crate pays on touch: near its middle the hull is inside its trigger.
constexpr float CRATE_TOUCH = 0.8f;
// An advert that did not pay is not asked for again this soon; a supply drop that paid is
// offered again only later than this.
constexpr double ADVERT_AGAIN = 60;
const std::string SUPPLY_BUTTON = "SupplyButton";

const SeenButton* ButtonNamed(const VisibleView& view, std::string_view name) {
  const auto found = std::ranges::find_if(
      view.buttons, [&](const SeenButton& b) { return b.control && b.control->name() == name; });
  return found == view.buttons.end() ? nullptr : &*found;
}

// The middle of the base: its spots, else the battle-start zone at its edge.
Vec3 Home(const VisibleView& view) {
  Vec3 sum(0);
  int count = 0;
  for (const auto* spots : {&view.buildSpots, &view.upgradeSpots})
    for (const SeenSpot& s : *spots) {
      sum += s.position;
      ++count;
    }
  if (count > 0) return sum / static_cast<float>(count);
  return view.battleZone.value_or(Vec3(0));
}

}  // namespace

const std::vector<std::string>& AutoPlayer::ButtonWords() {
  static const std::vector<std::string> words = {"Next",   "Retry", "Take",  "Watch",
                                                 "Accept", "Later", "Close", "No, thanks"};
  return words;
}

void AutoPlayer::Step() {
  const double now = world_.clock().time();
  if (now + 1e-9 < nextThink_) return;
  nextThink_ = now + THINK_SECONDS;
  Think(now);
}

void AutoPlayer::StartOver() {
  buildSpots_.clear();
  coins_.reset();
  upgradeSpots_.clear();
  enemies_.clear();
  avoided_.clear();
  givenUp_.clear();
  coinsBefore_.clear();
  armySize_ = 0;
  armyGrewAt_ = world_.clock().time();
  enemyCount_ = 0;
  enemiesFellAt_ = armyGrewAt_;
  lastPosition_.reset();
  stillThinks_ = 0;
  detourUntil_ = 0;
  goalAt_.reset();
  upgradeArea_.reset();
  healArea_.reset();
  leaving_.reset();
  insideSince_.reset();
}

void AutoPlayer::Think(double now) {
  PlayerController* player = world_.FindObjectOfType<PlayerController>();
  if (player != player_.Get()) {  // a new level run
    player_ = player;
    StartOver();
  }
  VisibleView view = Look(world_, names_);
  if (view.self) self_ = *view.self;
  Remember(view);
  if (view.advertShown) {  // nothing to do but wait for it to end
    SetIntent("watching an advert");
    StandStill();
    return;
  }
  if (BuyUpgrades(view, now) || BuyTier(view, now) || AnswerWindow(view, now)) return;
  TakeOffers(view, now);
  std::optional<Goal> goal = view.self ? Decide(view, now) : std::nullopt;
  if (!goal) {
    SetIntent("waiting");
    StandStill();
    return;
  }
  SetIntent(goal->why, goal->at);
  Hold(Steer(*goal, now));
}

void AutoPlayer::StandStill() {
  Hold(Vec2(0));
  lastPosition_.reset();
}

void AutoPlayer::Hold(Vec2 direction) {
  // Every move of the finger lays the screen out again: a finger where it was is left there,
  // and it steers in steps of a few degrees.
  if (direction != Vec2(0)) {
    const float step = glm::radians(STEER_STEP_DEGREES);
    const float angle = std::round(std::atan2(direction.y, direction.x) / step) * step;
    direction = Vec2(std::cos(angle), std::sin(angle));
  }
  if (direction == held_ && (direction == Vec2(0)) != stick_.held()) return;
  stick_.Move(world_, direction);
  held_ = direction;
}

void AutoPlayer::SetIntent(const std::string& why, std::optional<Vec3> at) {
  if (why == intent_) return;
  intent_ = why;
  Log::Debug("Autoplay at {:.1f} s, tank at ({:.1f}, {:.1f}): {}{}", world_.clock().time(), self_.x,
             self_.z, why, at ? fmt::format(" at ({:.1f}, {:.1f})", at->x, at->z) : "");
}

bool AutoPlayer::AnswerWindow(const VisibleView& view, double now) {
  const SeenButton* pick = nullptr;
  size_t rank = ButtonWords().size();
  for (const SeenButton& b : view.buttons) {
    const auto word = std::find(ButtonWords().begin(), ButtonWords().end(), b.label);
    const size_t r = static_cast<size_t>(word - ButtonWords().begin());
    // A button pressed again and again without its window going is not the way on.
    const bool tried = b.control == lastTapped_.Get() && tapsOnIt_ >= TAPS_BEFORE_NEXT;
    if (r < rank && b.control && !tried) {
      rank = r;
      pick = &b;
    }
  }
  if (!pick) return false;
  StandStill();
  SetIntent("pressing " + pick->label);
  Press(*pick, now);
  return true;
}

void AutoPlayer::TakeOffers(const VisibleView& view, double now) {
  // The advert of a supply drop does not stop the game: not in the middle of a fight.
  const SeenButton* supply = ButtonNamed(view, SUPPLY_BUTTON);
  if (supply && view.self && Distance(view.enemies, self_) > RETREAT_DISTANCE &&
      AdvertDue(SUPPLY_BUTTON, now) && Press(*supply, now))
    advertAt_[SUPPLY_BUTTON] = now;
  if (const SeenButton* support = ButtonNamed(view, "SupportButton");
      support && view.supportOffered)
    Press(*support, now);
}

bool AutoPlayer::Press(const SeenButton& button, double now) {
  const bool again = button.control == lastTapped_.Get();
  if (!button.control || (again && now - lastTapAt_ < TAP_AGAIN_SECONDS)) return false;
  GameObject& control = *button.control;
  if (!Tap(control)) return false;
  tapsOnIt_ = again ? tapsOnIt_ + 1 : 1;
  lastTapped_ = &control;
  lastTapAt_ = now;
  return true;
}

bool AutoPlayer::BuyUpgrades(const VisibleView& view, double now) {
  if (view.upgradeBars.empty()) {
    lastBar_ = nullptr;
    return false;
  }
  const int coins = view.coins.value_or(0);
  const SeenButton* pick = nullptr;
  std::optional<int> pickPrice;
  for (const SeenButton& bar : view.upgradeBars) {
    if (!bar.control) continue;
    BarPrice& known = barPrices_[bar.control->name()];
    known.price = ReadNumber(bar.label);
    known.top = bar.label == "MAX";
    // The advert look hides the price: it is more than the wallet holds; coming back with
    // twice as much keeps the visits that buy nothing few.
    known.atLeast = known.price ? *known.price : std::max(known.atLeast, 2 * coins + 1);
    const bool tried = bar.control == lastBar_.Get() && bar.label == lastBarLabel_;
    if (known.price && *known.price <= coins && !tried &&
        (!pickPrice || *known.price < *pickPrice)) {
      pick = &bar;
      pickPrice = known.price;
    }
  }
  if (!pick) {
    // The last upgrade the next tier waits for: by the advert its bar offers while the coins
    // fall short of its price.
    const std::optional<std::string> last = LastBarToTop();
    const auto advert = std::ranges::find_if(view.upgradeBars, [&](const SeenButton& bar) {
      return bar.control && last && bar.control->name() == *last && !ReadNumber(bar.label);
    });
    if (advert == view.upgradeBars.end() || !AdvertDue(*last, now)) return false;
    pick = &*advert;
  }
  StandStill();
  // A pop-up over the window takes the tap: it is answered first.
  if (!TapToBuy(*pick->control, pickPrice, now)) return false;
  SetIntent((pickPrice ? "buying " : "watching an advert for ") + pick->control->name());
  lastBar_ = pick->control;
  lastBarLabel_ = pick->label;
  tierForSale_.reset();  // an upgrade may unlock the next tier
  return true;
}

bool AutoPlayer::TapToBuy(GameObject& control, std::optional<int> price, double now) {
  if (!Tap(control)) return false;
  if (!price)
    advertAt_[control.name()] = now;
  else if (coins_)
    *coins_ -= *price;
  return true;
}

bool AutoPlayer::BarTop(const std::string& name) const {
  const auto known = barPrices_.find(name);
  return known != barPrices_.end() && known->second.top;
}

std::optional<std::string> AutoPlayer::LastBarToTop() const {
  std::optional<std::string> last;
  for (const std::string& name : UpgradeBarNames()) {
    if (BarTop(name)) continue;
    if (last) return std::nullopt;
    last = name;
  }
  return last;
}

bool AutoPlayer::AdvertDue(const std::string& button, double now) const {
  const auto asked = advertAt_.find(button);
  return asked == advertAt_.end() || now - asked->second > ADVERT_AGAIN;
}

bool AutoPlayer::AllBarsTop() const {
  return std::ranges::all_of(UpgradeBarNames(),
                             [&](const std::string& name) { return BarTop(name); });
}

int AutoPlayer::Reserve() const {
  std::optional<int> cheapest;
  for (const auto* spots : {&buildSpots_, &upgradeSpots_})
    for (const SeenSpot& s : *spots)
      if (s.price && *s.price > 0 && (!cheapest || *s.price < *cheapest)) cheapest = s.price;
  return cheapest.value_or(0);
}

bool AutoPlayer::BuyTier(const VisibleView& view, double now) {
  const SeenButton* tiersTab = ButtonNamed(view, "TierTabButton");
  if (!tiersTab) return false;  // the upgrade window is closed
  if (!view.upgradeBars.empty()) {
    if (!AllBarsTop() || tierForSale_ == false) return false;
    StandStill();
    SetIntent("looking at the tiers");
    return Press(*tiersTab, now);
  }
  const bool wasForSale = tierForSale_ == true;
  tierForSale_ = view.tierOffer.has_value();
  if (!view.tierOffer) {
    // The offer gone while the window stays open: the tier was bought, in coins or by an
    // advert that paid; a tap alone proves nothing.
    if (wasForSale)
      for (auto& [name, bar] : barPrices_) bar.top = false;
    // Just bought: the new tier's upgrades start again from the first level.
    const SeenButton* upgradesTab = ButtonNamed(view, "UpgradeTabButton");
    if (!upgradesTab || AllBarsTop()) return false;
    StandStill();
    SetIntent("back to the upgrades");
    return Press(*upgradesTab, now);
  }
  const SeenButton& offer = *view.tierOffer;
  const std::optional<int> price = ReadNumber(offer.label);
  tierPrice_ = price;  // the advert look hides the price: it is more than the wallet holds
  // Coins buy a tier only beside what the army still needs; the advert look shows only while
  // the coins fall short.
  const int coins = view.coins.value_or(0);
  const bool buy = price ? *price <= coins - Reserve() : AdvertDue(TierOfferName(), now);
  if (!buy || !offer.control) return false;
  StandStill();
  SetIntent(price ? fmt::format("buying the next tier for {} coins", *price)
                  : std::string("watching an advert for the next tier"));
  return TapToBuy(*offer.control, price, now);
}

bool AutoPlayer::TierWanted(const VisibleView& view, double now) const {
  if (const std::optional<std::string> last = LastBarToTop()) return AdvertDue(*last, now);
  if (!AllBarsTop() || tierForSale_ == false) return false;
  if (!tierForSale_) return true;  // not looked at since the upgrades unlocked it
  const int coins = view.coins.value_or(0);
  if (tierPrice_ && *tierPrice_ <= coins) return *tierPrice_ <= coins - Reserve();
  return AdvertDue(TierOfferName(), now);
}

bool AutoPlayer::Tap(GameObject& control) {
  if (const TapResult r = world_.Get<UiSystem>().Tap(control); !r.ok()) {
    Log::Debug("Autoplay: {}", r.error);
    return false;
  }
  world_.Get<InputLog>().Tap(control.name());
  return true;
}

std::optional<int> AutoPlayer::AffordableUpgrade(const VisibleView& view) const {
  std::optional<int> cheapest;
  for (const std::string& name : UpgradeBarNames()) {
    const auto known = barPrices_.find(name);
    const BarPrice price = known == barPrices_.end() ? BarPrice{} : known->second;
    const int cost = price.price.value_or(price.atLeast);
    if (!price.top && (!cheapest || cost < *cheapest)) cheapest = cost;
  }
  if (!cheapest || !view.coins || *cheapest > *view.coins) return std::nullopt;
  return cheapest;
}

void AutoPlayer::Remember(VisibleView& view) {
  // Windows over the game screen hide the coin counter: what it read last still holds.
  if (view.coins)
    coins_ = view.coins;
  else
    view.coins = coins_;
  // A coin that moved since the last look is in flight, to a collector or carried off: only
  // coins lying still are worth driving to.
  std::vector<Vec3> seenCoins = view.coinPickups;
  std::erase_if(view.coinPickups,
                [&](Vec3 coin) { return Distance(coinsBefore_, coin) > COIN_STILL; });
  coinsBefore_ = std::move(seenCoins);
  if (view.upgradeArea) upgradeArea_ = view.upgradeArea;
  if (view.healArea) healArea_ = view.healArea;
  Merge(buildSpots_, view.buildSpots);
  Merge(upgradeSpots_, view.upgradeSpots);
  std::erase_if(avoided_, [&](const Avoided& a) { return a.until <= world_.clock().time(); });
  // Enemies far from the tank are not drawn; where they stood is remembered until the tank
  // comes near enough to see that the place is empty.
  std::erase_if(enemies_, [&](Vec3 e) {
    return Distance(view.enemies, e) < ENEMY_MOVED ||
           (view.self && Flat(e, self_) < ENEMIES_SEEN_WITHIN);
  });
  enemies_.insert(enemies_.end(), view.enemies.begin(), view.enemies.end());
  view.enemies = enemies_;
}

std::optional<AutoPlayer::Goal> AutoPlayer::Decide(const VisibleView& view, double now) {
  if (view.army.size() != armySize_) {
    if (view.army.size() > armySize_) armyGrewAt_ = now;
    armySize_ = view.army.size();
  }
  if (view.enemies.size() < enemyCount_) enemiesFellAt_ = now;
  enemyCount_ = view.enemies.size();
  if (healArea_ && !Avoids(healArea_->center) && view.health && *view.health < HEAL_RETREAT_HEALTH)
    return Visit(*healArea_, "healing", now);
  const bool low = view.health && *view.health < RETREAT_HEALTH;
  // Without a heal zone nothing heals the tank on the field: it keeps away while the fight
  // goes on without it, and goes in when the fight stands still.
  const bool cautious = low && now - enemiesFellAt_ < HOLD_BACK_PATIENCE;
  if (cautious && Distance(view.enemies, self_) < RETREAT_DISTANCE && view.battleZone)
    return Goal{*view.battleZone, 2, "retreating"};
  const bool armyAway = view.battleZone && !view.battleZoneWaiting;
  return armyAway ? InFight(view, cautious) : AtBase(view, now);
}

bool AutoPlayer::Avoids(Vec3 at) const {
  return std::any_of(avoided_.begin(), avoided_.end(),
                     [&](const Avoided& a) { return Flat(a.at, at) < 1; });
}

std::optional<Vec3> AutoPlayer::Fetchable(const VisibleView& view, const std::vector<Vec3>& pickups,
                                          float within, float height) const {
  std::optional<Vec3> best;
  // A tank hurt enough to drive home takes only what lies on its way home, as far from
  // enemies as it retreats: else it would turn back and forth between the pickup and home.
  const bool hurt = view.health && *view.health < RETREAT_HEALTH;
  const Vec3 home = Home(view);
  for (const Vec3& at : pickups) {
    const bool chased = goalAt_ && Flat(*goalAt_, at) < 1.5f;
    const float danger = hurt ? RETREAT_DISTANCE : chased ? DANGER_CHASED : DANGER;
    if (Flat(at, self_) > within || at.y - self_.y > height ||
        Distance(view.enemies, at) < danger || (hurt && Flat(at, home) > Flat(self_, home)))
      continue;
    if (!Avoids(at) && (!best || Flat(at, self_) < Flat(*best, self_))) best = at;
  }
  return best;
}

std::optional<AutoPlayer::Goal> AutoPlayer::NearestPickup(const VisibleView& view,
                                                          float within) const {
  // A crate holds more than all the coins about; it is fetched from wherever it falls.
  constexpr float ANYWHERE = std::numeric_limits<float>::infinity();
  if (auto crate = Fetchable(view, view.crates, ANYWHERE, ANYWHERE))
    return Goal{*crate, CRATE_TOUCH, "fetching the supply crate"};
  if (auto coin = Fetchable(view, view.coinPickups, within, COIN_REACH_HEIGHT))
    return Goal{*coin, COIN_PULL, "collecting coins"};
  return std::nullopt;
}

std::optional<AutoPlayer::Goal> AutoPlayer::SpotToPay(const VisibleView& view, double now) {
  const bool area = upgradeArea_ && !Avoids(upgradeArea_->center);
  // An advert may buy the next tier with an empty wallet.
  const auto forTier = [&]() -> std::optional<Goal> {
    if (!area || !TierWanted(view, now)) return std::nullopt;
    return Visit(*upgradeArea_, "going for the next tier", now);
  };
  if (!view.coins || *view.coins <= 0) return forTier();
  // What the wallet pays in full first, the cheapest of it; else the cheapest place, to pay
  // part of it. A place whose price it has never read is worth a look.
  const SeenSpot* best = nullptr;
  bool bestBuilds = false;
  const auto key = [&](const SeenSpot& s) {
    const int price = s.price.value_or(0);
    return std::pair(price > *view.coins, price);
  };
  for (const std::vector<SeenSpot>* spots : {&buildSpots_, &upgradeSpots_})
    for (const SeenSpot& s : *spots) {
      if ((s.price && *s.price <= 0) || Avoids(s.position)) continue;
      if (!best || key(s) < key(*best)) {
        best = &s;
        bestBuilds = spots == &buildSpots_;
      }
    }
  // The tank's upgrades are bought in full or not at all, after a barrack the wallet builds:
  // an army grows on its own.
  const std::optional<int> upgrade = area ? AffordableUpgrade(view) : std::nullopt;
  const bool builds = best && bestBuilds && !key(*best).first;
  if (upgrade && !builds && (!best || std::pair(false, *upgrade) <= key(*best)))
    return Visit(*upgradeArea_, "upgrading the tank", now);
  if (!builds)
    if (auto tier = forTier()) return tier;
  if (!best) return std::nullopt;
  return Goal{best->position, bestBuilds ? 1.2f : 0.8f, bestBuilds ? "building" : "upgrading"};
}

AutoPlayer::Goal AutoPlayer::Visit(const SeenZone& zone, const char* why, double now) {
  const float from = Flat(self_, zone.center);
  if (leaving_ && Flat(*leaving_, zone.center) < 0.5f) {
    if (from < zone.radius + 1) {
      const Vec3 out =
          from > 0.1f ? glm::normalize(Vec3(self_.x - zone.center.x, 0, self_.z - zone.center.z))
                      : Vec3(1, 0, 0);
      return Goal{zone.center + out * (zone.radius + 2), 1, "stepping out of the zone"};
    }
    leaving_.reset();
  }
  if (from >= zone.radius * 0.5f) {
    insideSince_.reset();
  } else if (!insideSince_) {
    insideSince_ = now;
  } else if (now - *insideSince_ > ZONE_PATIENCE) {
    leaving_ = zone.center;
    insideSince_.reset();
    avoided_.push_back({zone.center, now + AVOID_SECONDS});
  }
  return Goal{zone.center, std::min(1.f, zone.radius * 0.25f), why};
}

std::optional<AutoPlayer::Goal> AutoPlayer::AtBase(const VisibleView& view, double now) {
  // Short of time the army goes as it is and nothing more is bought.
  const bool hurry = view.secondsLeft && *view.secondsLeft < HURRY_SECONDS;
  if (!hurry) {
    if (auto pickup = NearestPickup(view, std::numeric_limits<float>::infinity())) return pickup;
    if (auto spot = SpotToPay(view, now)) return spot;
    if (healArea_ && !Avoids(healArea_->center) && view.health && *view.health < HEAL_HEALTH)
      return Visit(*healArea_, "healing", now);
  }
  const bool full = !view.unitSlots.empty() && view.army.size() >= view.unitSlots.size();
  const bool waitedEnough = now - armyGrewAt_ > (hurry ? 0 : ARMY_PATIENCE);
  if (view.battleZone && view.battleZoneWaiting && (full || (!view.army.empty() && waitedEnough)))
    return Goal{*view.battleZone, 1.5f, "starting the attack"};
  // Nothing to do at home: the turret can earn coins on its own, as long as the tank is sound,
  // or when no barrack stands to send an army.
  const bool sound = view.health && *view.health >= HUNT_HEALTH;
  if (sound || hurry || view.unitSlots.empty()) return ToTheFight(view, STANDOFF, "hunting");
  return std::nullopt;
}

std::optional<AutoPlayer::Goal> AutoPlayer::ToTheFight(const VisibleView& view, float keep,
                                                       const char* why) const {
  const std::optional<Vec3> enemy = Nearest(view.enemies, self_);
  if (!enemy || Flat(*enemy, self_) <= keep) return std::nullopt;
  const Vec3 away = glm::normalize(Vec3(self_.x - enemy->x, 0, self_.z - enemy->z));
  return Goal{*enemy + away * keep, 1, why};
}

std::optional<AutoPlayer::Goal> AutoPlayer::InFight(const VisibleView& view, bool cautious) {
  if (auto pickup = NearestPickup(view, STANDOFF)) return pickup;
  const std::optional<Vec3> enemy = Nearest(view.enemies, self_);
  if (!enemy) {
    // The army is on its way to enemies out of sight: stay with its leading unit, the one
    // farthest from the barracks (new units wait there).
    if (view.army.empty()) return std::nullopt;
    const Vec3 home = Home(view);
    const Vec3 lead = *std::max_element(view.army.begin(), view.army.end(), [&](Vec3 a, Vec3 b) {
      return Flat(a, home) < Flat(b, home);
    });
    return Goal{lead, STANDOFF * 0.5f, "following the army"};
  }
  // A hurt tank holds back beyond where it would turn home, or it would turn back and forth
  // at that edge; else never ahead of the army: the tank waits behind its front.
  if (cautious) return ToTheFight(view, RETREAT_DISTANCE + HOLD_BACK_MARGIN, "holding back");
  const float front = Distance(view.army, *enemy);
  return ToTheFight(view, std::max(STANDOFF, std::min(front, STANDOFF * 2)),
                    "driving to the fight");
}

Vec2 AutoPlayer::WayTo(Vec3 goal) const {
  // Round the walls and rocks on the ground, as a player sees them: toward the first corner
  // of the way that is not already under the tank.
  const Navigation* navigation = world_.TryGet<Navigation>();
  const NavMesh* mesh = navigation ? navigation->mesh() : nullptr;
  const std::vector<Vec3> route = mesh ? mesh->Route(self_, goal) : std::vector<Vec3>{};
  for (size_t i = 1; i < route.size(); ++i)
    if (Flat(route[i], self_) > CORNER_REACHED || i + 1 == route.size())
      return Vec2(route[i].x, route[i].z);
  return Vec2(goal.x, goal.z);
}

Vec2 AutoPlayer::Steer(const Goal& goal, double now) {
  if (!goalAt_ || Flat(*goalAt_, goal.at) > 1) {
    goalAt_ = goal.at;
    goalSince_ = now;
  } else if (now - goalSince_ > GIVE_UP_SECONDS) {
    // A goal given up on twice is out of reach: a coin thrown beyond the field stays there.
    const bool again = Distance(givenUp_, goal.at) < 1;
    avoided_.push_back(
        {goal.at, again ? std::numeric_limits<double>::infinity() : now + AVOID_SECONDS});
    givenUp_.push_back(goal.at);
    goalAt_.reset();
  }
  const Vec2 to(goal.at.x - self_.x, goal.at.z - self_.z);
  if (glm::length(to) <= goal.arrive) {
    lastPosition_.reset();
    return Vec2(0);
  }
  // Against something in its way the tank stands still: turn aside for a moment, the
  // other way each time.
  if (lastPosition_ && Flat(*lastPosition_, self_) < STUCK_STEP) {
    if (++stillThinks_ >= STUCK_THINKS && now >= detourUntil_) {
      detourUntil_ = now + DETOUR_SECONDS;
      detourTurn_ = -detourTurn_;
      stillThinks_ = 0;
    }
  } else {
    stillThinks_ = 0;
  }
  lastPosition_ = self_;
  Vec2 dir = glm::normalize(WayTo(goal.at) - Vec2(self_.x, self_.z));
  if (now < detourUntil_) {
    const float a = glm::radians(detourTurn_);
    dir =
        Vec2(dir.x * std::cos(a) - dir.y * std::sin(a), dir.x * std::sin(a) + dir.y * std::cos(a));
  }
  return dir;
}

}  // namespace sf
