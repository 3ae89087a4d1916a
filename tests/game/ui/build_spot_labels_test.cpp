/*
 * Runs the shipped first level and checks what a player sees at a build spot: the price label, its
 * countdown, the coin stream and the rising barrack. SetUp waits for the opening camera move to
 * end and fetches the labels; Spot then finds a builder by name. Payment is triggered as in play,
 * by filling the wallet and moving the player onto the spot, so the wallet must be filled to suit
 * the case first.
 */
#include "game/ui/build_spot_labels.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "engine/audio/audio.h"
#include "engine/audio/null_audio_backend.h"
#include "engine/camera/camera.h"
#include "engine/camera/cameras.h"
#include "engine/ui/rect_transform.h"
#include "game/camera/camera_target.h"
#include "game/economy/barracks_builder.h"
#include "game/economy/coin_wallet.h"
#include "game/player/player_mover.h"
#include "game/ui/build_spot_show.h"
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
    // The camera must be done showing its target, or the labels would be compared while the view
    // still belongs to that.
    ASSERT_TRUE(h.StepUntil([] { return !CameraTarget::Instance()->ShowingTarget(); }, 20));
    labels = h.world().FindObjectOfType<BuildSpotLabels>();
    ASSERT_NE(labels, nullptr);
  }
  // Throws on an unknown name, which fails the test at once with the name in the message and
  // spares callers a null check.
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
    // The expected place is worked out here from the world position plus the label's lift, then
    // compared with the laid-out rectangle to within a pixel.
    const Vec3 seen = h.world().Get<Cameras>().Main()->WorldToScreenPoint(
        spot.transform().position() + labels->lift);
    const Rect r = label->rectTransform().screenRect();
    EXPECT_NEAR(r.center().x, seen.x, 1) << name;
    EXPECT_NEAR(r.center().y, seen.y, 1) << name;
    EXPECT_GT(seen.x, 0) << name << " is off the screen";
    EXPECT_LT(seen.x, 1600) << name << " is off the screen";
  }
}

TEST_F(BuildSpotLabelsTest, PayingInCountsDownAndTheLabelGoesOnceBuilt) {
  BarracksBuilder& spot = Spot("Level1_Infantry");
  // Four coins are fewer than the price, so the spot drains the wallet and stays unbuilt.
  CoinWallet::Instance()->AddCoinToStorage(4);
  PlayerMover::Instance()->transform().SetPosition(spot.transform().position());
  ASSERT_TRUE(h.StepUntil([&] { return CoinWallet::Instance()->Coins() == 0; }, 5));
  h.Frames(1);
  ASSERT_NE(labels->ShownLabel(spot), nullptr);
  // 4 paid and 6 left: the label shows the remainder of a price of 10, not the full price.
  EXPECT_EQ(labels->ShownLabel(spot)->text, "6");

  // More than the 6 still owed, so the spot can finish and its label must go, while the label of
  // the other spot stays.
  CoinWallet::Instance()->AddCoinToStorage(100);
  ASSERT_TRUE(h.StepUntil([&] { return spot.IsBuilded(); }, 5));
  h.Frames(1);
  EXPECT_EQ(labels->ShownLabel(spot), nullptr);
  EXPECT_NE(labels->ShownLabel(Spot("Level1_Tanks")), nullptr);
}

TEST_F(BuildSpotLabelsTest, CoinsStreamIntoAPaidSpotAndTheBarrackRisesWithASound) {
  BarracksBuilder& spot = Spot("Level1_Tanks");
  BuildSpotShow* show = spot.GetComponent<BuildSpotShow>();
  ASSERT_NE(show, nullptr);
  // The cast holds only while the harness runs audio on the null backend, which records the clips
  // played.
  auto& backend = static_cast<NullAudioBackend&>(h.world().Get<Audio>().backend());
  CoinWallet::Instance()->AddCoinToStorage(1000);
  h.Frames(1);
  EXPECT_EQ(show->CoinsInFlight(), 0) << "nothing flies before a payment";
  PlayerMover::Instance()->transform().SetPosition(spot.transform().position());
  // Coins land as others take off, so the peak is sampled on each step; a look at the end could
  // miss the stream.
  int mostInFlight = 0;
  ASSERT_TRUE(h.StepUntil(
      [&] {
        mostInFlight = std::max(mostInFlight, show->CoinsInFlight());
        return spot.IsBuilded();
      },
      10));
  EXPECT_GT(mostInFlight, 2) << "a stream, not a single coin";
  EXPECT_TRUE(show->Rising());
  // Read straight after the build, while the scale is still growing from its low start to 1.
  EXPECT_LT(spot.factory->transform().localScale().y, 0.5f) << "the barrack starts low";
  EXPECT_TRUE(std::any_of(backend.plays().begin(), backend.plays().end(),
                          [](const auto& p) { return p.clip == "built"; }));
  // The extra 0.1 s carries the run past the last frame of the rise, so the scale can be compared
  // with exactly 1.
  h.Seconds(BuildSpotShow::RISE_SECONDS + 0.1);
  EXPECT_FALSE(show->Rising());
  EXPECT_EQ(spot.factory->transform().localScale(), Vec3(1));
  EXPECT_EQ(show->CoinsInFlight(), 0) << "every coin has landed";
}

}  // namespace
}  // namespace sf
