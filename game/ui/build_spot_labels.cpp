/*
 * Keeps one price label for each pay-in spot found in the world. LateUpdate first drops entries
 * whose spot or label is gone, then adds newly found spots, and finally places, shows or hides the
 * labels. The pruning must come first, because the last loop dereferences both weak references
 * without a test.
 */
#include "game/ui/build_spot_labels.h"

#include <fmt/format.h>

#include <algorithm>

#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "game/economy/barrack_upgrader.h"
#include "game/economy/barracks_builder.h"
#include "game/ui/screen_follow.h"

namespace sf {

template <class Spot>
void BuildSpotLabels::AddNewSpots(Vec3 spotLift) {
  for (Spot* spot : world().FindObjectsOfType<Spot>()) {
    const bool known = std::any_of(entries_.begin(), entries_.end(),
                                   [spot](const Entry& e) { return e.spot == spot; });
    if (known) continue;
    Text& label = makeLabel(gameObject());
    // The spot is held twice: the weak reference tells whether it still lives, and the raw pointer
    // may be used only while it does.
    entries_.push_back({spot, spot, &label, label.GetComponent<RectTransform>(), spotLift});
  }
}

void BuildSpotLabels::LateUpdate() {
  // Spots go with their level; their labels go with them.
  std::erase_if(entries_, [this](const Entry& e) {
    if (e.owner && e.label) return false;
    // A label can outlive its spot, and would stay on the canvas if it were not destroyed here.
    if (Text* label = e.label.Get()) world().Destroy(label->gameObject());
    return true;
  });
  if (makeLabel) {
    AddNewSpots<BarracksBuilder>(lift);
    AddNewSpots<BarrackUpgrader>(upgradeLift);
  }
  const Canvas* canvas = GetComponentInParent<Canvas>();
  for (Entry& e : entries_) {
    const Component& owner = *e.owner;
    Text& label = *e.label;
    // The placement stands last because it moves the label as well as answering whether to show
    // it; it runs only once the other conditions hold.
    const bool show = owner.gameObject().activeInHierarchy() && e.spot->TakesPayment() && e.rect &&
                      canvas &&
                      PlaceOverWorldPoint(*e.rect, *canvas, owner.transform().position() + e.lift);
    label.gameObject().SetActive(show);
    if (show) label.text = fmt::format("{}", e.spot->PriseLeft());
  }
}

Text* BuildSpotLabels::ShownLabel(const PayInSpot& spot) const {
  // The owner is tested here too, since a spot may have gone after the last LateUpdate pruned the
  // list.
  for (const Entry& e : entries_)
    if (e.spot == &spot && e.owner && e.label && e.label->gameObject().activeSelf())
      return e.label.Get();
  return nullptr;
}

}  // namespace sf
