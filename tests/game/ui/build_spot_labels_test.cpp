#include "game/ui/build_spot_labels.h"

#include <gtest/gtest.h>

#include "engine/camera/camera.h"
#include "engine/camera/cameras.h"
#include "engine/ui/rect_transform.h"
#include "game/camera/camera_target.h"
#include "game/economy/barracks_builder.h"
#include "game/economy/coin_wallet.h"
#include "game/player/player_mover.h"
#include "tests/game/game_harness.h"

namespace sf {
namespace {

// The shipped first level on a landscape screen, so that projection and interface must
// agree on more than the reference size.
struct BuildSpotLabelsTest : ::testing::Test {
  testing::GameHarness h;

  void SetUp() override {
    h.options().contentFolder = STEELFRONT_SOURCE_DIR "/data";
    h.options().width = 1600;
    h.options().height = 900;
    h.BootToGame();
    ASSERT_TRUE(h.StepUntil([] { return !CameraTarget::Instance()->ShowingTarget(); }, 20));
    labels = h.world().FindObjectOfType<BuildSpotLabels>();
    ASSERT_NE(labels, nullptr);
  }
  BarracksBuilder& Spot(const std::string& name) {
    for (BarracksBuilder* b : h.world().FindObjectsOfType<BarracksBuilder>())
      if (b->barrackName == name) return *b;
    throw std::runtime_error("no spot " + name);
  }

  BuildSpotLabels* labels = nullptr;
};

TEST_F(BuildSpotLabelsTest, EachSpotShowsItsPriceLeftOverItsProjectedPlace) {
  h.world().Get<UiSystem>().layout().Run();  // headless runs lay out only when asked
  for (const char* name : {"Level1_Infantry", "Level1_Tanks"}) {
    BarracksBuilder& spot = Spot(name);
    Text* label = labels->ShownLabel(spot);
    ASSERT_NE(label, nullptr) << name;
    EXPECT_EQ(label->text, std::to_string(spot.prise));
    const Vec3 seen = h.world().Get<Cameras>().Main()->WorldToScreenPoint(spot.transform().position() + labels->lift);
    const Rect r = label->rectTransform().screenRect();
    EXPECT_NEAR(r.center().x, seen.x, 1) << name;
    EXPECT_NEAR(r.center().y, seen.y, 1) << name;
    EXPECT_GT(seen.x, 0) << name << " is off the screen";
    EXPECT_LT(seen.x, 1600) << name << " is off the screen";
  }
}

TEST_F(BuildSpotLabelsTest, PayingInCountsDownAndTheLabelGoesOnceBuilt) {
  BarracksBuilder& spot = Spot("Level1_Infantry");
  CoinWallet::Instance()->AddCoinToStorage(4);
  PlayerMover::Instance()->transform().SetPosition(spot.transform().position());
  ASSERT_TRUE(h.StepUntil([&] { return CoinWallet::Instance()->Coins() == 0; }, 5));
  h.Frames(1);
  ASSERT_NE(labels->ShownLabel(spot), nullptr);
  EXPECT_EQ(labels->ShownLabel(spot)->text, "6");

  CoinWallet::Instance()->AddCoinToStorage(100);
  ASSERT_TRUE(h.StepUntil([&] { return spot.IsBuilded(); }, 5));
  h.Frames(1);
  EXPECT_EQ(labels->ShownLabel(spot), nullptr);
  EXPECT_NE(labels->ShownLabel(Spot("Level1_Tanks")), nullptr);
}

}  // namespace
}  // namespace sf
