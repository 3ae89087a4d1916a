#pragma once
#include "engine/scene/component.h"

namespace sf {

class PopUpManager;
class SupportManager;

// The button that calls support tanks for a rewarded advert.
class SupportButton : public Component {
 public:
  PopUpManager* PopUpManager_ = nullptr;
  SupportManager* supportManager = nullptr;
  void Members(MemberTable& t) override;
};

}  // namespace sf
