// Save files as the game reads them: every stored record and the list wrapper.
#include "game/economy/barracks_build_stats.h"
#include "game/player/player_stats.h"
#include "game/save/barrack_stats.h"
#include "game/save/json_helper.h"
#include "game/save/setting_stats.h"
#include "tests/fuzz/record_round_trip.h"

SF_FUZZ_TARGET(save_records) {
  using namespace sf;
  const std::string text(fuzz::Text(data, size));
  fuzz::ReadsBackTheSame<PlayerStats>(text);
  fuzz::ReadsBackTheSame<BarracksBuildStats>(text);
  fuzz::ReadsBackTheSame<BarrackStats>(text);
  fuzz::ReadsBackTheSame<SettingStats>(text);
  fuzz::ReadsBackTheSame<JsonHelper::Wrapper<int32_t>>(text);
  return 0;
}
