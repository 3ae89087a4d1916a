/*
 * Loads the saved stats, but moves a record with a health of 0 or less aside and reports it as
 * absent.
 */
#include "game/player/player_stats.h"

#include <fmt/format.h>

#include "game/save/saver.h"

namespace sf {

std::optional<PlayerStats> PlayerStats::LoadSaved() {
  auto saved = Saver::LoadRecord<PlayerStats>(SAVE_NAME);
  if (saved && saved->healthPoint <= 0) {
    Saver::MoveAside(SAVE_NAME, fmt::format("healthPoint {} is not a health", saved->healthPoint));
    return std::nullopt;
  }
  return saved;
}

}  // namespace sf
