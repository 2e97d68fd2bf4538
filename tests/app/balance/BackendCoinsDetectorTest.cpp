#include <gtest/gtest.h>

#include <vector>

#include "tests/app/balance/LedgerTestSupport.h"

namespace trelvik::ledgertest {
namespace {

// The increase of each balance answer that no other feature flies.
class BackendCoinsDetectorTest : public LedgerFixture {
public:
    void SetUp() override {
        LedgerFixture::SetUp();
        StartAt(1000);
        Open(other);  // what is requested stays queued
    }
    std::vector<std::pair<int, RewardSource>> Queued() const {
        std::vector<std::pair<int, RewardSource>> queued;
        for (const auto& entry : queue->Entries()) queued.emplace_back(entry.Amount, entry.Source);
        return queued;
    }
};

TEST_F(BackendCoinsDetectorTest, AnIncreaseIsReservedBeforeTheTotalAndRequestedAsOneBackendReward) {
    Answer(1100);
    EXPECT_EQ(balance->Reserved(), 100);
    EXPECT_EQ(balance->Displayed(), 1000) << "the counter never shows the coins before they fly";
    EXPECT_EQ(Queued(), (std::vector<std::pair<int, RewardSource>>{{100, RewardSource::Backend}}));
    EXPECT_EQ(queue->Entries().front().BalanceBeforeReserve, 1000);
    EXPECT_EQ(queue->Entries().front().Metadata, "balance_increase");
    Answer(1100);
    EXPECT_EQ(queue->QueueSize(), 1) << "the same total again requests nothing";
}

TEST_F(BackendCoinsDetectorTest, WhatAnAdClaimWaitsForAndWhatIsReservedAreLeftOut) {
    AdContainerView::SetPendingAdReward(30);
    Answer(1100, 0, 20);
    EXPECT_EQ(Queued(), (std::vector<std::pair<int, RewardSource>>{{50, RewardSource::Backend}}));
    AdContainerView::ClearPendingAdReward();
}

TEST_F(BackendCoinsDetectorTest, ANewPeriodOrADecreaseFliesNothing) {
    Answer(400, 0, 0, true);
    Answer(300);
    EXPECT_TRUE(Queued().empty());
    Answer(350);
    EXPECT_EQ(Queued(), (std::vector<std::pair<int, RewardSource>>{{50, RewardSource::Backend}}))
        << "measured from the last answer";
}

}  // namespace
}  // namespace trelvik::ledgertest
