#include "game/economy/pay_in.h"

#include <gtest/gtest.h>

#include <vector>

namespace sf {
namespace {

// Pays a price with ample coins; returns the number of paying frames.
int FramesToPay(int32_t price) {
  PayInRamp ramp;
  int frames = 0;
  while (price > 0) {
    const int32_t take = ramp.NextTake(price, 1'000'000'000);
    EXPECT_GE(take, 0);
    price -= take;
    ++frames;
  }
  EXPECT_EQ(price, 0);  // never overshoots
  return frames;
}

TEST(PayInRamp, FramesToPayAFullPrice) {
  struct Case {
    int32_t price, frames;
  };
  for (const Case c : std::vector<Case>{{1000, 169}, {100, 90}, {50, 50}, {70, 70}, {1, 1}})
    EXPECT_EQ(FramesToPay(c.price), c.frames) << c.price;
}

TEST(PayInRamp, RampOfAPriceJustAboveTheSingleCoinLimit) {
  PayInRamp ramp;
  std::vector<int32_t> takes;
  int32_t price = 90;
  for (int i = 0; i < 6; ++i) {
    takes.push_back(ramp.NextTake(price, 1000));
    price -= takes.back();
  }
  // 1 % of 71..99 rounds to nothing; the 2 % steps take one coin each.
  EXPECT_EQ(takes, (std::vector<int32_t>{0, 0, 0, 0, 1, 1}));
  EXPECT_EQ(ramp.percent(), 2);
}

TEST(PayInRamp, ShortWalletLargePricesAndNothingToPay) {
  PayInRamp ramp;
  EXPECT_EQ(ramp.NextTake(1000, 7), 7);  // 1 % is 10, the wallet holds 7
  PayInRamp huge;
  EXPECT_EQ(huge.NextTake(2'000'000'000, 2'000'000'000),
            20'000'000);  // no overflow of price * percent
  EXPECT_EQ(ramp.NextTake(0, 100), 0);
  EXPECT_EQ(ramp.NextTake(100, 0), 0);
}

}  // namespace
}  // namespace sf
