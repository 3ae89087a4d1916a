#pragma once
#include <functional>
#include <vector>

#include "engine/scene/world.h"
#include "engine/ui/text.h"

namespace sf {

class BarracksBuilder;

// On the game screen, over every build spot of the level, the price still to pay; a
// spot's label goes once its barrack stands.
class BuildSpotLabels : public Component {
 public:
  // Makes one label under `parent`; set by the interface's builder.
  std::function<Text&(GameObject& parent)> makeLabel;
  // Where over the spot the label sits, in world units: over the place of the barrack behind
  // it, so that neither the tank paying on the spot nor its health bar covers the price.
  Vec3 lift{0, 2, 6};

  void LateUpdate() override;
  // The label drawn for a spot this frame, or null when it has none showing.
  Text* ShownLabel(const BarracksBuilder& spot) const;

 private:
  struct Entry {
    WeakRef<BarracksBuilder> spot;
    WeakRef<Text> label;
  };
  void AddNewSpots();

  std::vector<Entry> entries_;
};

}  // namespace sf
