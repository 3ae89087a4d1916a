#include "game/economy/reward_spawner.h"

#include "engine/pool/object_pools.h"
#include "game/economy/loot.h"
#include "game/ui/reward_display.h"

namespace sf {

void RewardSpawner::Start() {
  pools = world().FindObjectOfType<ObjectPools>();
  rewardDisplay = RewardDisplay::Instance();
  if (RewardDisplay* display = rewardDisplay.Get())
    subscription = display->GetReward.Subscribe(*this, [this](int count) { StartRoutine(Spill(count)); });
}

void RewardSpawner::OnDestroy() {
  if (RewardDisplay* display = rewardDisplay.Get()) display->GetReward.Unsubscribe(subscription);
}

Routine RewardSpawner::Spill(int rewardCount) {
  Random& random = world().random();
  for (int i = 0; i < rewardCount; ++i) {
    Loot* loot = pools ? pools->Take<Loot>(POOL, transform().position(), kIdentity) : nullptr;
    if (loot) {
      loot->transform().SetLocalEulerAngles(Vec3(static_cast<float>(random.Range(-45, 45)),
                                                 static_cast<float>(random.Range(-45, 45)),
                                                 static_cast<float>(random.Range(-45, 45))));
      if (Rigidbody* rb = loot->Rb()) rb->AddForce(loot->transform().up() * (rb->mass() * 5), ForceMode::Impulse);
    }
    co_await NextFrame();
  }
}

}  // namespace sf
