/*
 * Checks that a coin reward popup turns the reward event of its rewarded-ad button into a claim.
 * The claim first waits and counts as a pending ad reward; once the total has grown and the server
 * update fires, it is a queue entry with the popup as owner and the button's placement as
 * metadata. The popup also gives the position the coins start from, and has an on and off state of
 * its own.
 */
#include <gtest/gtest.h>

#include "app/ads/RewardedAdButton.h"
#include "app/balance/CoinRewardPopupController.h"
#include "tests/app/balance/GoalAnimationTestSupport.h"

namespace trelvik::goaltest {
namespace {

// The popup with its rewarded-ad button, on the second screen so that the
// reward it claims stays queued where a test can read it.
class CoinRewardPopupControllerTest : public GoalAnimationFixture {
public:
    void SetUp() override {
        GoalAnimationFixture::SetUp();
        AnswerAtRest(1000, 50);
        Open(other);
        world->Build([&] {
            // The button is made before the popup, which needs a reference to it.
            button = &world->CreateObject("RewardedAdButton")->AddComponent<RewardedAdButton>();
            button->Placement = "coin_reward_popup";
            engine::Node* node = world->CreateObject("CoinRewardPopup");
            engine::Node* source = node->CreateChild("CoinSource");
            source->Rect().anchoredPosition = {100, 200};
            rewardPopup = &node->AddComponent<CoinRewardPopupController>();
            rewardPopup->_rewardedAdButton = engine::RefTo(button);
            rewardPopup->_coinSourcePos = source->SelfRef();
        });
    }

    RewardedAdButton* button = nullptr;
    CoinRewardPopupController* rewardPopup = nullptr;
};

TEST_F(CoinRewardPopupControllerTest, TheAdsRewardIsClaimedWithThePopupAsSourceAndTheButtonsPlacement) {
    button->OnRewardReceived.Raise(50);
    EXPECT_EQ(RewardClaimHandler::WaitingClaims(), 1);
    EXPECT_EQ(AdContainerView::GetTotalPendingAdRewards(), 50) << "a pending ad reward until the backend credits it";

    // The total takes in the 50 coins before the update fires, as 1000 + 50, so the claim meets a
    // balance that already holds its reward.
    balance->SetTotal(1050);
    server->FireUpdate();
    // Stops the test when the queue is empty, since front() on an empty container is undefined.
    ASSERT_EQ(queue->Entries().size(), 1u);
    const auto& entry = queue->Entries().front();
    EXPECT_EQ(entry.Amount, 50);
    EXPECT_EQ(entry.Owner.Get(), rewardPopup);
    EXPECT_EQ(entry.Source, RewardSource::Ads);
    EXPECT_EQ(entry.Metadata, "coin_reward_popup");
    // The source's anchored position of (100, 200) comes out at (600, 1200) in the world, which
    // puts its anchor at (500, 1000).
    EXPECT_EQ(rewardPopup->GetSourcePosition(), (engine::Vector3{600, 1200, 0}));
}

TEST_F(CoinRewardPopupControllerTest, ARewardOfZeroOrLessClaimsNothing) {
    button->OnRewardReceived.Raise(0);
    button->OnRewardReceived.Raise(-5);
    EXPECT_EQ(RewardClaimHandler::WaitingClaims(), 0);
    EXPECT_EQ(AdContainerView::GetTotalPendingAdRewards(), 0);
}

TEST_F(CoinRewardPopupControllerTest, ItListensToTheButtonFromCreationUntilDestruction) {
    EXPECT_EQ(button->OnRewardReceived.ListenerCount(), 1u);
    world->DestroyImmediate(&rewardPopup->Object());
    EXPECT_EQ(button->OnRewardReceived.ListenerCount(), 0u);
    // The button outlives the popup. A subscription left behind would call into a destroyed object
    // here.
    button->OnRewardReceived.Raise(50);
    EXPECT_EQ(RewardClaimHandler::WaitingClaims(), 0);
}

TEST_F(CoinRewardPopupControllerTest, AsASourceItIsOnWhileSwitchedOn) {
    EXPECT_FALSE(rewardPopup->IsActivated());
    rewardPopup->Activate();
    EXPECT_TRUE(rewardPopup->IsActivated());
    rewardPopup->Deactivate();
    EXPECT_FALSE(rewardPopup->IsActivated());
}

}  // namespace
}  // namespace trelvik::goaltest
