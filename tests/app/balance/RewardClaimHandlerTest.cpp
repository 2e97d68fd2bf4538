/*
 * Drives RewardClaimHandler through a simulated backend: a test makes claims, fires balance
 * updates with new totals and reads what reached the reward queue. A claim notes the total it
 * starts from, and the growth above it, capped at the claimed amount, becomes one queue entry.
 * Beside the queue, the tests watch the number of waiting claims and the pending ad mark, both
 * read through static calls. Claims end by taking growth, by running out of time, or with the
 * backend client.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "tests/app/balance/LedgerTestSupport.h"

namespace trelvik::ledgertest {
namespace {

// Claims on the second screen: what they hand the queue stays queued there,
// with the balance before that they noted.
class RewardClaimHandlerTest : public LedgerFixture {
public:
    void SetUp() override {
        // The base set-up comes first because the calls below use the world it provides. The total
        // of 1000 is the base the tests count from: an update to 1030 is a growth of 30.
        LedgerFixture::SetUp();
        StartAt(1000);
        Open(other);
        // What a claim sees, alone: no detector flies the growth.
        world->DestroyImmediate(&detector->Object());
        // The detector went with its object, so the pointer is cleared rather than left dangling.
        detector = nullptr;
    }
    // A balance update with the new total.
    void Update(int total) {
        // The total is set before the event fires, so a listener that reads the balance during the
        // event sees the new value.
        balance->SetTotal(total);
        server->FireUpdate();
    }
    std::vector<int> QueuedAmounts() const {
        // Amounts keep the queue's order, which lets the tests with several claims check who was
        // served first.
        std::vector<int> amounts;
        for (const auto& entry : queue->Entries()) amounts.push_back(entry.Amount);
        return amounts;
    }
};

TEST_F(RewardClaimHandlerTest, AClaimTakesTheSmallerOfItsAmountAndTheGrowthOnce) {
    struct Row {
        const char* name;
        std::function<void(RewardClaimHandlerTest&)> answers;
        std::vector<int> requested;
    };
    const std::vector<Row> rows = {
        {"less came than expected", [](RewardClaimHandlerTest& t) { t.Update(1030); }, {30}},
        {"more came than expected", [](RewardClaimHandlerTest& t) { t.Update(1200); }, {50}},
        {"nothing yet, then the credit two seconds later",
         [](RewardClaimHandlerTest& t) {
             // An unchanged total is a growth of 0, which must not use up the claim.
             t.Update(1000);
             EXPECT_EQ(RewardClaimHandler::WaitingClaims(), 1);
             t.world->RunFor(2);
             t.Update(1050);
         },
         {50}},
        {"a decrease (a cashout) keeps the noted balance",
         [](RewardClaimHandlerTest& t) {
             // From 900 to 950 the balance rises, yet it is still under the noted 1000, so nothing
             // is taken. At 1060 the growth is 60, capped at the claimed 50.
             t.Update(900);
             t.Update(950);
             EXPECT_EQ(RewardClaimHandler::WaitingClaims(), 1) << "still below the noted balance";
             t.Update(1060);
         },
         {50}},
        {"the claim ends with its first take",
         [](RewardClaimHandlerTest& t) {
             // 1020 pays 20 and ends the claim, so the further 80 at 1100 adds nothing although 30
             // of the 50 never came.
             t.Update(1020);
             t.Update(1100);
         },
         {20}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        // Each row needs a fresh world at 1000. Tearing down first and then setting up keeps the
        // pair balanced with the SetUp that gtest ran before the body and the TearDown it runs
        // after.
        TearDown();
        SetUp();
        RewardClaimHandler::ClaimReward(50, &source, RewardSource::Ads, "rewarded_home", true);
        EXPECT_EQ(AdContainerView::GetTotalPendingAdRewards(), 50);
        row.answers(*this);
        EXPECT_EQ(QueuedAmounts(), row.requested);
        // The checks below call front(), which is undefined on an empty container, so an empty
        // queue has to stop the test here.
        ASSERT_FALSE(queue->Entries().empty());
        EXPECT_EQ(queue->Entries().front().BalanceBeforeReserve, 1000) << "the balance noted at the claim";
        EXPECT_EQ(queue->Entries().front().Source, RewardSource::Ads);
        EXPECT_EQ(queue->Entries().front().Metadata, "rewarded_home");
        EXPECT_EQ(RewardClaimHandler::WaitingClaims(), 0);
        EXPECT_EQ(AdContainerView::GetTotalPendingAdRewards(), 0);
    }
}

TEST_F(RewardClaimHandlerTest, AClaimWithoutCoinsSourceOrBackendClientDoesNothing) {
    // A mark of 7 shows both kinds of mistake: a claim that added to it would leave 57, and one
    // that cleared it would leave 0.
    AdContainerView::SetPendingAdReward(7);
    RewardClaimHandler::ClaimReward(0, &source, RewardSource::Ads, "m", true);
    RewardClaimHandler::ClaimReward(-3, &source, RewardSource::Ads, "m", true);
    RewardClaimHandler::ClaimReward(50, nullptr, RewardSource::Ads, "m", true);
    EXPECT_EQ(RewardClaimHandler::WaitingClaims(), 0);
    EXPECT_EQ(AdContainerView::GetTotalPendingAdRewards(), 7) << "the mark is untouched";

    world->DestroyImmediate(&server->Object());
    RewardClaimHandler::ClaimReward(50, &source, RewardSource::Ads, "m", true);
    EXPECT_EQ(RewardClaimHandler::WaitingClaims(), 0);
    EXPECT_EQ(AdContainerView::GetTotalPendingAdRewards(), 7)
        << "without a backend client nothing would clear a mark set now";
}

TEST_F(RewardClaimHandlerTest, NoGrowthIn15SecondsEndsTheClaimWithoutCoins) {
    RewardClaimHandler::ClaimReward(50, &source, RewardSource::Ads, "rewarded_home", true);
    // The two runs bracket the limit: at 14.5 seconds the claim still waits, at 15.5 it has ended.
    world->RunFor(14.5);
    EXPECT_EQ(RewardClaimHandler::WaitingClaims(), 1);
    world->RunFor(1.0);
    EXPECT_EQ(RewardClaimHandler::WaitingClaims(), 0);
    EXPECT_EQ(AdContainerView::GetTotalPendingAdRewards(), 0);
    EXPECT_FALSE(server->OnBalanceUpdate.HasListeners()) << "unsubscribed";
    // The credit of 50 would have matched the claim in full, so an empty queue shows that the
    // claim really let go.
    Update(1050);
    EXPECT_TRUE(QueuedAmounts().empty()) << "a late credit is not the claim's any more";
    EXPECT_EQ(balance->Reserved(), 0);
}

TEST_F(RewardClaimHandlerTest, OnlyTrackedAdClaimsTouchThePendingAdMark) {
    struct Row {
        RewardSource source;
        bool track;
    };
    // Each row fails one of the two conditions for the mark: an ad claim that is not tracked, or a
    // tracked claim from another source. The mark must stay 7 both when the claim is made and when
    // it is paid.
    for (Row row : {Row{RewardSource::Ads, false}, Row{RewardSource::Other, true}, Row{RewardSource::Daily, true}}) {
        SCOPED_TRACE(std::string(RewardSourceExtensions::Name(row.source)) + (row.track ? " tracked" : ""));
        AdContainerView::SetPendingAdReward(7);
        RewardClaimHandler::ClaimReward(40, &source, row.source, "m", row.track);
        EXPECT_EQ(AdContainerView::GetTotalPendingAdRewards(), 7);
        // The balance carries over between rows, so the new total is relative: the claim has to
        // see a growth of exactly 40 from where the last row ended.
        Update(balance->Total() + 40);
        EXPECT_EQ(AdContainerView::GetTotalPendingAdRewards(), 7);
    }
    EXPECT_EQ(QueuedAmounts(), (std::vector<int>{40, 40, 40}));
    // None of these claims clears the mark of 7, so the test removes it itself.
    AdContainerView::ClearPendingAdReward();
}

TEST_F(RewardClaimHandlerTest, ConcurrentClaimsShareOneGrowthInTheOrderTheyWereMade) {
    RewardClaimHandler::ClaimReward(50, &source, RewardSource::Ads, "first", true);
    RewardClaimHandler::ClaimReward(40, &source, RewardSource::Ads, "second", true);
    EXPECT_EQ(AdContainerView::GetTotalPendingAdRewards(), 90) << "the mark is what both wait for";
    // The growth is 60: the first claim takes its 50, and the second gets the remaining 10 of its
    // 40. Both end here, although the second was not paid in full.
    Update(1060);
    EXPECT_EQ(QueuedAmounts(), (std::vector<int>{50, 10})) << "the second takes what the first left";
    EXPECT_EQ(RewardClaimHandler::WaitingClaims(), 0);

    // A claim made after a take measures from the balance it sees.
    RewardClaimHandler::ClaimReward(30, &source, RewardSource::Ads, "third", true);
    // The third claim started at 1060, so 1090 is a growth of 30 and covers it exactly.
    Update(1090);
    EXPECT_EQ(QueuedAmounts(), (std::vector<int>{50, 10, 30}));
    AdContainerView::ClearPendingAdReward();
}

TEST_F(RewardClaimHandlerTest, ASecondClaimWaitsForGrowthTheFirstDidNotTake) {
    RewardClaimHandler::ClaimReward(50, &source, RewardSource::Ads, "first", true);
    RewardClaimHandler::ClaimReward(50, &source, RewardSource::Ads, "second", true);
    // The first claim uses up the whole growth of 50. The second is left with 0, so it keeps
    // waiting and the mark drops from 100 to 50.
    Update(1050);
    EXPECT_EQ(QueuedAmounts(), (std::vector<int>{50}));
    EXPECT_EQ(RewardClaimHandler::WaitingClaims(), 1);
    EXPECT_EQ(AdContainerView::GetTotalPendingAdRewards(), 50);
    // Of the 80 grown since 1000, 50 are already taken, so the second claim gets 30. Counting from
    // 1000 again would wrongly pay it 50.
    Update(1080);
    EXPECT_EQ(QueuedAmounts(), (std::vector<int>{50, 30}));
    EXPECT_EQ(AdContainerView::GetTotalPendingAdRewards(), 0);
}

TEST_F(RewardClaimHandlerTest, AClaimWhoseBackendClientGoesTakesItsMarkWithIt) {
    RewardClaimHandler::ClaimReward(50, &source, RewardSource::Ads, "m", true);
    EXPECT_EQ(AdContainerView::GetTotalPendingAdRewards(), 50);
    // No update can arrive once the client is gone, so the claim has to end with it, without
    // waiting for the time limit.
    world->DestroyImmediate(&server->Object());
    EXPECT_EQ(RewardClaimHandler::WaitingClaims(), 0);
    EXPECT_EQ(AdContainerView::GetTotalPendingAdRewards(), 0);
}

}  // namespace
}  // namespace trelvik::ledgertest
