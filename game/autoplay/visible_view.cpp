/*
 * Turns the current frame into a VisibleView by testing what is drawn or shown. Look lays out the
 * interface, then gathers the tank, pickups, spots, zones, units and controls in turn; Drawn tests
 * objects in the world, Shown tests interface parts, and a value that cannot be read stays empty.
 * Prices, coins and the countdown are parsed from label text with ReadNumber. Objects known only
 * by name come from a NameCache, which the caller can keep between looks to spare repeated
 * searches.
 */
#include "game/autoplay/visible_view.h"

#include <algorithm>
#include <charconv>
#include <typeinfo>

#include "engine/graphics/mesh_renderer.h"
#include "engine/scene/world.h"
#include "engine/services/desktop_ad_service.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_layout.h"
#include "game/battle/start_battle_area.h"
#include "game/combat/base_bot_ai.h"
#include "game/combat/live.h"
#include "game/economy/barrack_upgrader.h"
#include "game/economy/barracks_builder.h"
#include "game/economy/loot.h"
#include "game/economy/unit_position_handler.h"
#include "game/player/player_controller.h"
#include "game/support/supply_box.h"
#include "game/ui/base_bar.h"
#include "game/ui/build_spot_labels.h"
#include "game/ui/coin_display.h"

namespace sf {
namespace {

// Being active is not enough: the rect must have been laid out and its group must not be faded to
// alpha 0, since a faded panel can stay active.
bool Shown(const Component& ui) {
  const auto* rect = ui.GetComponent<RectTransform>();
  return ui.gameObject().activeInHierarchy() && rect && rect->laidOut() && rect->groupAlpha() > 0;
}

// A null object counts as not shown, so the result of a failed name lookup can be passed straight
// in.
bool Shown(const GameObject* ui) {
  const RectTransform* rect = ui ? ui->GetComponent<RectTransform>() : nullptr;
  return rect && Shown(*rect);
}

bool ShownLabel(const Text* label) { return label && label->enabled() && Shown(*label); }

// The whole number a shown label reads, if it reads one.
std::optional<int> Number(const Text* label) {
  return ShownLabel(label) ? ReadNumber(label->text) : std::nullopt;
}

// The words on a control: its first shown label with something written on it; a button shows
// one of several looks.
std::string Words(const GameObject& control) {
  for (const Text* t : control.GetComponentsInChildren<Text>())
    if (ShownLabel(t) && !t->text.empty()) return t->text;
  return "";
}

// "1:5" is one minute and five seconds.
std::optional<int> Countdown(const Text* label) {
  if (!ShownLabel(label)) return std::nullopt;
  const std::string& s = label->text;
  const size_t colon = s.find(':');
  if (colon == std::string::npos) return std::nullopt;
  // Both halves must read as numbers, or there is no countdown: "2:30" gives 2 * 60 + 30 = 150.
  const auto minutes = ReadNumber(s.substr(0, colon));
  const auto seconds = ReadNumber(s.substr(colon + 1));
  if (!minutes || !seconds) return std::nullopt;
  return *minutes * 60 + *seconds;
}

// A zone as its drawn marking shows it: the middle of the look, out to its farthest part.
std::optional<SeenZone> Zone(const GameObject* look) {
  if (!look || !Drawn(*look)) return std::nullopt;
  SeenZone zone{look->transform().position(), 0};
  for (const MeshRenderer* r : look->GetComponentsInChildren<MeshRenderer>()) {
    if (!r->visible()) continue;
    // A part reaches as far as its distance from the middle plus the larger of its half sizes on
    // the ground: 3 away with half sizes 1 and 2 gives 5. The farthest reach among the visible
    // parts becomes the radius.
    const Vec3 half = r->mesh()->bounds().extents() * r->transform().lossyScale();
    zone.radius = std::max(zone.radius,
                           Flat(r->transform().position(), zone.center) + std::max(half.x, half.z));
  }
  return zone;
}

template <class Spot>
std::vector<SeenSpot> Spots(World& world, const BuildSpotLabels* labels) {
  std::vector<SeenSpot> seen;
  for (Spot* spot : world.FindObjectsOfType<Spot>()) {
    if (!Drawn(spot->gameObject())) continue;
    // A spot without a shown label is still listed, with no price, so its place is known.
    const Text* label = labels ? labels->ShownLabel(*spot) : nullptr;
    seen.push_back({spot->transform().position(), Number(label)});
  }
  return seen;
}

void LookAtUnits(World& world, VisibleView& view) {
  // Soldiers and vehicles of either side, a tower's gunner among them: a tower without its
  // gunner is only a building. A dead soldier is no longer drawn; a dead vehicle stays as a
  // burnt wreck that no player takes for a living enemy.
  for (BaseBotAI* unit : world.FindObjectsOfType<BaseBotAI>()) {
    const Live* live = unit->live();
    if (!live || live->IsDead() || !Drawn(unit->gameObject())) continue;
    (live->Side() == FractionSide::Enemy ? view.enemies : view.army)
        .push_back(unit->transform().position());
  }
  for (UnitPosition* slot : world.FindObjectsOfType<UnitPosition>())
    if (Drawn(slot->gameObject())) view.unitSlots.push_back(slot->transform().position());
}

void LookAtInterface(World& world, NameCache& names, VisibleView& view) {
  if (const DesktopAdService* ads = world.TryGet<DesktopAdService>())
    view.advertShown = ads->overlay().has_value();
  if (const CoinDisplay* counter = world.FindObjectOfType<CoinDisplay>())
    view.coins = Number(counter->currencyText.Get());
  if (const HealthBar* bar = HealthBar::Instance()) {
    const Slider* fill = bar->GetComponent<Slider>();
    // Health stays empty while the bar is hidden, so a hidden bar is not mistaken for a health of
    // 0.
    if (fill && Shown(*fill)) view.health = fill->normalizedValue();
  }
  for (const UiElement& e : world.Get<UiLayout>().elements()) {
    auto* button = dynamic_cast<Button*>(e.selectable);
    // Layout elements may be other kinds of control; only buttons that can be seen and pressed are
    // kept.
    if (!button || e.rect->groupAlpha() <= 0 || !button->IsInteractable()) continue;
    GameObject& control = button->gameObject();
    SeenButton seen{&control, Words(control)};
    // Upgrade bars and the tier offer are sorted out by object name, so a caller walking the plain
    // buttons does not meet them.
    if (std::ranges::find(UpgradeBarNames(), control.name()) != UpgradeBarNames().end())
      view.upgradeBars.push_back(std::move(seen));
    else if (control.name() == TierOfferName())
      view.tierOffer = std::move(seen);
    else
      view.buttons.push_back(std::move(seen));
  }
  // On the screen or drawn in the world over the area.
  if (const GameObject* gauge = names.Find(world, "UpgradeGauge")) {
    const Slider* fill = gauge->GetComponent<Slider>();
    if (fill && (Shown(gauge) || Drawn(*gauge))) view.upgradeGauge = fill->normalizedValue();
  }
  if (const GameObject* timer = names.Find(world, "TimerText"))
    view.secondsLeft = Countdown(timer->GetComponent<Text>());
  view.supportOffered =
      Shown(names.Find(world, "SupportButton")) && Shown(names.Find(world, "SupportReward"));
}

}  // namespace

const std::vector<std::string>& UpgradeBarNames() {
  static const std::vector<std::string> names = {"HealthUpButton", "DamageUpButton",
                                                 "SpeedUpButton"};
  return names;
}

const std::string& TierOfferName() {
  static const std::string name = "BuyTierButton";
  return name;
}

// Reads digits from the very start and ignores what follows: "250 left" gives 250, while " 250"
// and "x250" give nothing, as does a value too large for int. A leading minus is accepted.
std::optional<int> ReadNumber(const std::string& s) {
  int value = 0;
  const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), value);
  if (ec != std::errc() || end == s.data()) return std::nullopt;
  return value;
}

float Flat(Vec3 a, Vec3 b) { return glm::length(Vec2(a.x - b.x, a.z - b.z)); }

// Searches the object first, then its children; an inactive object rules out its whole branch. The
// typeid test matches MeshRenderer exactly, which is what makes the static_cast valid.
bool Drawn(const GameObject& object) {
  if (!object.activeInHierarchy()) return false;
  // Looked at for every unit and coin several times a second: the first renderer drawn
  // ends the search.
  for (const auto& c : object.components())
    if (typeid(*c) == typeid(MeshRenderer) && static_cast<const MeshRenderer&>(*c).visible())
      return true;
  for (const Transform* child : object.transform().children())
    if (Drawn(child->gameObject())) return true;
  return false;
}

// A live object is returned without a search. After a miss at time 10 the name gives null until 11
// and is then searched for again; the same search finds a successor once the kept object is gone.
const GameObject* NameCache::Find(World& world, const std::string& name) {
  Entry& entry = entries_[name];
  if (entry.object || world.clock().time() < entry.retryAt) return entry.object.Get();
  entry.object = world.Find(name);
  entry.retryAt = world.clock().time() + RETRY_SECONDS;
  return entry.object.Get();
}

// Starts from an empty cache, so the names are searched for on every call; for repeated looks pass
// a kept NameCache.
VisibleView Look(World& world) {
  NameCache names;
  return Look(world, names);
}

VisibleView Look(World& world, NameCache& names) {
  // The layout must run first: Shown rejects rects that are not laid out, and the buttons are
  // taken from its elements.
  world.Get<UiLayout>().Run();
  VisibleView view;
  if (const PlayerController* player = world.FindObjectOfType<PlayerController>();
      player && Drawn(player->gameObject()))
    view.self = player->transform().position();
  for (Loot* coin : world.FindObjectsOfType<Loot>())
    if (Drawn(coin->gameObject())) view.coinPickups.push_back(coin->transform().position());
  for (SupplyBox* crate : world.FindObjectsOfType<SupplyBox>())
    if (Drawn(crate->gameObject())) view.crates.push_back(crate->transform().position());
  const BuildSpotLabels* labels = world.FindObjectOfType<BuildSpotLabels>();
  view.buildSpots = Spots<BarracksBuilder>(world, labels);
  view.upgradeSpots = Spots<BarrackUpgrader>(world, labels);
  // The position is given while either look exists, drawn or not; only the waiting flag depends on
  // drawing. StartBattleArea turns waitState off when the attack begins and on again once it is
  // over.
  if (const StartBattleArea* zone = world.FindObjectOfType<StartBattleArea>();
      zone && (zone->waitState || zone->attackState)) {
    view.battleZone = zone->transform().position();
    view.battleZoneWaiting = zone->waitState && Drawn(*zone->waitState);
  }
  view.upgradeArea = Zone(names.Find(world, "UpgradeAreaLook"));
  view.healArea = Zone(names.Find(world, "HealAreaLook"));
  LookAtUnits(world, view);
  LookAtInterface(world, names, view);
  return view;
}

}  // namespace sf
