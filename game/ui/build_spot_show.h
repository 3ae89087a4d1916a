#pragma once
#include <functional>
#include <vector>

#include "engine/core/object.h"
#include "engine/scene/world.h"
#include "game/audio/sound_so.h"

namespace sf {

class AudioManager;
class PayInSpot;

// What a build or upgrade spot shows while it is paid: coins streaming from the player into
// the spot, and once the price is paid, the building rising from the floor with a sound.
class BuildSpotShow : public Component {
 public:
  static constexpr float FLIGHT_SECONDS = 0.35f;
  static constexpr float COIN_GAP_SECONDS = 0.05f;  // at most one coin in flight per gap
  static constexpr float ARC_HEIGHT = 2.5f;
  static constexpr float RISE_SECONDS = 0.6f;

  PayInSpot* spot = nullptr;  // a component of this object
  WeakRef<GameObject> into;   // where the coins land; this object when unset
  WeakRef<GameObject> rises;  // what rises once paid
  WeakRef<AudioManager> audio;
  SoundSO builtSound;
  std::function<GameObject&(GameObject& parent)> makeCoin;  // one flying coin's look

  void Start() override;
  void Update() override;

  int CoinsInFlight() const;
  bool Rising() const { return riseSeconds_ < RISE_SECONDS; }

 private:
  struct Flight {
    WeakRef<GameObject> coin;
    Vec3 start{0};
    float seconds = FLIGHT_SECONDS;
  };
  void OnPriseChanged(int32_t prise);
  void OnBuilt();
  void Launch();
  void ShowRise();
  GameObject* IdleCoin();

  std::vector<Flight> flights_;
  int32_t lastPrise_ = -1;
  float sinceLaunch_ = COIN_GAP_SECONDS;
  float riseSeconds_ = RISE_SECONDS;
};

}  // namespace sf
