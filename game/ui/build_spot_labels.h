#pragma once
#include <functional>
#include <vector>

#include "engine/scene/world.h"
#include "engine/ui/text.h"

namespace sf {

class PayInSpot;
class RectTransform;

// On the game screen, over every build spot and upgrade spot of the level, the price still
// to pay; a build spot's label goes once its barrack stands, an upgrade spot's shows while
// its barrack does.
class BuildSpotLabels : public Component {
 public:
  // Makes one label under `parent`; set by the interface's builder.
  std::function<Text&(GameObject& parent)> makeLabel;
  // Where over a build spot the label sits, in world units: over the place of the barrack
  // behind it, so that neither the tank paying on the spot nor its health bar covers the price.
  Vec3 lift{0, 2, 6};
  // Where over an upgrade spot the label sits: above the tank standing on it.
  Vec3 upgradeLift{0, 4, 0};

  void LateUpdate() override;
  // The label drawn for a spot this frame, or null when it has none showing.
  Text* ShownLabel(const PayInSpot& spot) const;

 private:
  struct Entry {
    WeakRef<Component> owner;
    PayInSpot* spot;  // the owner's
    WeakRef<Text> label;
    RectTransform* rect;  // the label's, while it lives
    Vec3 lift;
  };
  template <class Spot>
  void AddNewSpots(Vec3 spotLift);

  std::vector<Entry> entries_;
};

}  // namespace sf
