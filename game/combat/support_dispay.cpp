/*
 * Writes a whole number into the label as text, 7 giving "7 ALIVE"; a label that is gone is
 * skipped.
 */
#include "game/combat/support_dispay.h"

#include <fmt/format.h>

#include "engine/ui/text.h"

namespace sf {

void SupportDispay::SetText(int value) {
  if (Text* label = aliveCount.Get()) label->text = fmt::format("{} ALIVE", value);
}

}  // namespace sf
