/*
 * Flies a 300-coin ad reward onto a balance of 1000 and reads the rendered screen text every 0.1 s
 * over four virtual seconds, checking that the counter climbs while coin particles are visible and
 * ends at 1300 with the coin layer gone.
 */
#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <vector>

#include "engine/ui/ScreenText.h"
#include "tests/app/balance/LedgerTestSupport.h"
#include "tests/support/ScreenTextReading.h"

namespace trelvik::ledgertest {
namespace {

using trelvik::testing::CounterOnScreen;

class LedgerScreenTextTest : public LedgerFixture {};

TEST_F(LedgerScreenTextTest, TheCounterCountsUpOnTheScreenWhileTheCoinsFlyIn) {
    StartAt(1000);
    std::string before = engine::ScreenText::Render(*world);
    EXPECT_EQ(CounterOnScreen(before), 1000) << before;
    EXPECT_EQ(before.find("Particles"), std::string::npos);

    // Set before the total rises and cleared only after the request, by which time the queue has
    // reserved the 300 coins itself.
    AdContainerView::SetPendingAdReward(300);
    balance->SetTotal(1300);
    queue->RequestReward(300, &source, RewardSource::Ads, "rewarded_home", 1000);
    AdContainerView::ClearPendingAdReward();

    std::vector<int> shown;
    std::vector<int> shownWhileFlying;
    for (int step = 0; step < 40; ++step) {
        world->RunFor(0.1);
        std::string screen = engine::ScreenText::Render(*world);
        int value = CounterOnScreen(screen);
        ASSERT_GE(value, 1000) << screen;
        ASSERT_LE(value, 1300) << screen;
        shown.push_back(value);
        if (screen.find("Particles \"coin\"") != std::string::npos) shownWhileFlying.push_back(value);
    }
    for (std::size_t i = 1; i < shown.size(); ++i) EXPECT_GE(shown[i], shown[i - 1]) << "it only counts up";
    ASSERT_FALSE(shownWhileFlying.empty()) << "the coins were on the screen";
    bool countedWhileFlying = false;
    // Both bounds are strict, so a counter that jumped straight from 1000 to 1300 would leave the
    // flag false, while a single reading of 1150 during the flight sets it.
    for (int value : shownWhileFlying) countedWhileFlying |= value > 1000 && value < 1300;
    EXPECT_TRUE(countedWhileFlying) << "the counter moved between the two values while coins were in the air";
    EXPECT_EQ(shown.back(), 1300);
    std::string after = engine::ScreenText::Render(*world);
    EXPECT_EQ(after.find("Particles"), std::string::npos) << after;
    EXPECT_EQ(after.find("CoinsLayer"), std::string::npos) << "the coin layer is off again";
}

}  // namespace
}  // namespace trelvik::ledgertest
