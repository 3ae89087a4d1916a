/*
 * Animates coins flying into a spot and the building's rise. Price events launch coins, the paid
 * event resets the rise clock, and Update advances both. A coin's active flag marks it as in
 * flight, so landed coins can be reused.
 */
#include "game/ui/build_spot_show.h"

#include <algorithm>

#include "engine/tween/ease.h"
#include "game/audio/audio_manager.h"
#include "game/economy/pay_in.h"
#include "game/player/player_mover.h"

namespace sf {

void BuildSpotShow::Start() {
  if (!spot) return;
  lastPrise_ = spot->PriseLeft();
  spot->OnPriseChanged.Subscribe(*this, [this](int32_t prise) { OnPriseChanged(prise); });
  spot->OnPaid.Subscribe(*this, [this] { OnBuilt(); });
}

void BuildSpotShow::OnPriseChanged(int32_t prise) {
  // Only a falling price counts as payment: 100 to 95 may launch a coin, while 95 to 100 just
  // updates the remembered price.
  const bool paid = lastPrise_ >= 0 && prise < lastPrise_;
  lastPrise_ = prise;
  // A payment less than 0.05 seconds after the last launch gets no coin of its own.
  if (paid && sinceLaunch_ >= COIN_GAP_SECONDS) Launch();
}

GameObject* BuildSpotShow::IdleCoin() {
  for (Flight& f : flights_)
    if (GameObject* coin = f.coin.Get(); coin && !coin->activeSelf()) return coin;
  if (!makeCoin) return nullptr;
  // The list grows only when no idle coin is left to reuse.
  flights_.push_back({&makeCoin(gameObject())});
  return flights_.back().coin.Get();
}

void BuildSpotShow::Launch() {
  PlayerMover* player = PlayerMover::Instance();
  GameObject* coin = player ? IdleCoin() : nullptr;
  if (!coin) return;
  const Vec3 start = player->transform().position() + kUp;
  // The entry must restart at 0 seconds: a reused or new one holds a full flight time and would
  // land at once.
  for (Flight& f : flights_)
    if (f.coin.Get() == coin) f = {coin, start, 0};
  coin->transform().SetPosition(start);
  coin->SetActive(true);
  sinceLaunch_ = 0;
}

void BuildSpotShow::OnBuilt() {
  riseSeconds_ = 0;
  ShowRise();  // low from the frame it appears
  if (AudioManager* player = audio.Get()) player->PlayEffect(builtSound);
}

int BuildSpotShow::CoinsInFlight() const {
  return static_cast<int>(std::count_if(flights_.begin(), flights_.end(), [](const Flight& f) {
    const GameObject* coin = f.coin.Get();
    return coin && coin->activeSelf();
  }));
}

void BuildSpotShow::Update() {
  const float dt = time().deltaTime();
  sinceLaunch_ += dt;
  const GameObject* target = into.Get();
  // The end is worked out each frame, so coins in the air follow a target that moves.
  const Vec3 end = (target ? target->transform() : transform()).position() + kUp;
  for (Flight& f : flights_) {
    GameObject* coin = f.coin.Get();
    if (!coin || !coin->activeSelf()) continue;
    f.seconds += dt;
    const float t = std::min(f.seconds / FLIGHT_SECONDS, 1.f);
    // A straight path plus a parabola: t * (1 - t) is 0 at both ends and 0.25 halfway, so the
    // extra height peaks at 1 * ARC_HEIGHT, or 2.5 units.
    coin->transform().SetPosition(f.start + (end - f.start) * t +
                                  kUp * (ARC_HEIGHT * 4 * t * (1 - t)));
    if (t >= 1) coin->SetActive(false);
  }
  if (!Rising()) return;
  riseSeconds_ = std::min(riseSeconds_ + dt, RISE_SECONDS);
  ShowRise();
}

void BuildSpotShow::ShowRise() {
  if (GameObject* building = rises.Get()) {
    // OutBack starts at 0 and overshoots 1 before settling, so the building briefly stands too
    // tall; the lower bound keeps its height scale above zero.
    const float height = std::max(Evaluate(Ease::OutBack, riseSeconds_ / RISE_SECONDS), 0.01f);
    building->transform().SetLocalScale({1, height, 1});
  }
}

}  // namespace sf
