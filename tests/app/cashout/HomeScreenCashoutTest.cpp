/*
 * Starts the whole app, hands the cashout controller a balance and checks that the rendered home
 * screen shows the coins, the progress to the goal, the cash value and the countdown.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "app/cashout/CashoutController.h"
#include "app/backend/Server.h"
#include "app/startup/ReinitSystem.h"
#include "app/core/utils/TimeStamp.h"
#include "app/scenes/AppUIStates.h"
#include "app/ui/TR_UISystem.h"
#include "engine/ui/ScreenText.h"
#include "tests/app/startup/StartupTestSupport.h"

namespace trelvik::testing {
namespace {

using ::testing::HasSubstr;

// The home screen shows what a balance answer brought: the coins, the goal,
// the cash value and the countdown to the next cashout.
TEST_F(AppFixture, TheHomeScreenShowsTheBalanceTheGoalAndTheCashValue) {
    BootAnswering(false);
    ASSERT_TRUE(world->RunUntil(
        [] { return ReinitSystem::Instance() && ReinitSystem::Instance()->IsInitialized(); }, 60));
    auto& states = AppUIStates::Of(*world);
    ASSERT_EQ(TR_UISystem::Instance()->ActiveState(), &states.home);

    BalanceData answer;
    answer.balance = 1234;
    answer.coin_goal = 2000;
    answer.coin_goal_bonus = 100;
    answer.coin_goal_enabled = true;
    answer.cashout = 1.5f;
    answer.next_cashout_timestamp =
        TimeStamp::FormatRoundTrip(Server::SynchedTimeUtcNow() + std::chrono::hours(3) + std::chrono::seconds(30));
    auto* cashout = CashoutController::Instance();
    ASSERT_NE(cashout, nullptr);
    cashout->SetData(answer);
    // The data is set directly, without a backend answer, so the update event has to be fired by
    // hand.
    if (auto* server = Server::Instance()) server->FireUpdate();
    world->RunFor(1);

    const std::string home = engine::ScreenText::Render(*world);
    EXPECT_THAT(home, HasSubstr("1,234"));
    // 1234 of 2000 is 61.7 percent, cut to 61. The bonus of 100 stays out of it: 2100 would give
    // 58.
    EXPECT_THAT(home, HasSubstr("61%"));
    EXPECT_THAT(home, HasSubstr("$1.50"));
    // About 29 of the 30 extra seconds are left after the run, so just the tens digit is compared.
    EXPECT_THAT(home, HasSubstr("3h 0m 2"));
}

}  // namespace
}  // namespace trelvik::testing
