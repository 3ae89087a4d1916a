/*
 * Heals the player with a sound when the player's own collider enters the trigger, and ignores
 * other colliders.
 */
#include "game/player/heal_area.h"

#include "engine/inject/member_table.h"
#include "engine/physics/collider.h"
#include "game/audio/game_audio_handler.h"
#include "game/player/player_controller.h"
#include "game/player/player_live.h"

namespace sf {

void HealArea::Members(MemberTable& t) { t.Inject("audioHandler", &HealArea::audioHandler); }

void HealArea::OnTriggerEnter(Collider& other) {
  PlayerController* player = PlayerController::OfBody(other.gameObject());
  if (!player) return;
  if (audioHandler) audioHandler->PlayEffect(soundSO);
  // OfBody returns only a controller that has a PlayerLive, so the pointer needs no test here.
  player->GetPlayerLive()->Heal();
}

}  // namespace sf
