/*
 * Asks the storage each frame whether saving is blocked, and switches the panel only on a change.
 */
#include "game/ui/save_notice.h"

#include "engine/scene/world.h"
#include "engine/storage/storage.h"

namespace sf {

void SaveNotice::Update() {
  const bool shown = !world().Get<Storage>().cannotSaveReason().empty();
  if (panel && panel->activeSelf() != shown) panel->SetActive(shown);
}

}  // namespace sf
