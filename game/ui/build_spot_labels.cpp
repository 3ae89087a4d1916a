#include "game/ui/build_spot_labels.h"

#include <fmt/format.h>

#include <algorithm>

#include "engine/ui/rect_transform.h"
#include "game/economy/barracks_builder.h"
#include "game/ui/screen_follow.h"

namespace sf {

void BuildSpotLabels::AddNewSpots() {
  if (!makeLabel) return;
  for (BarracksBuilder* spot : world().FindObjectsOfType<BarracksBuilder>()) {
    const bool known = std::any_of(entries_.begin(), entries_.end(),
                                   [spot](const Entry& e) { return e.spot.Get() == spot; });
    if (!known) entries_.push_back({spot, &makeLabel(gameObject())});
  }
}

void BuildSpotLabels::LateUpdate() {
  // Spots go with their level; their labels go with them.
  std::erase_if(entries_, [this](const Entry& e) {
    if (e.spot && e.label) return false;
    if (Text* label = e.label.Get()) world().Destroy(label->gameObject());
    return true;
  });
  AddNewSpots();
  for (Entry& e : entries_) {
    BarracksBuilder& spot = *e.spot;
    Text& label = *e.label;
    RectTransform* rect = label.GetComponent<RectTransform>();
    const bool show = spot.gameObject().activeInHierarchy() && !spot.IsBuilded() && rect &&
                      PlaceOverWorldPoint(*rect, spot.transform().position() + lift);
    label.gameObject().SetActive(show);
    if (show) label.text = fmt::format("{}", spot.CurrentPrise());
  }
}

Text* BuildSpotLabels::ShownLabel(const BarracksBuilder& spot) const {
  for (const Entry& e : entries_)
    if (e.spot.Get() == &spot && e.label && e.label->gameObject().activeSelf())
      return e.label.Get();
  return nullptr;
}

}  // namespace sf
