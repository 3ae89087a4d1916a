#include "game/ui/support_button.h"

#include "engine/inject/member_table.h"
#include "game/support/support_manager.h"
#include "game/ui/pop_up_manager.h"

namespace sf {

void SupportButton::Members(MemberTable& t) {
  t.Inject("PopUpManager", &SupportButton::PopUpManager_);
  t.Inject("supportManager", &SupportButton::supportManager);
}

}  // namespace sf
