// The money-safe screen on a built scene: the countdown's text, the
// continuous bar, the mission rows' looks and their key claim, the keys
// animation (its timeline and a run killed half-way) and the money-safe link.

#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <string>
#include <vector>

#include "app/earning/MoneySafeSystem.h"
#include "app/earning/moneysafe/MoneySafeProgressAnimationMessage.h"
#include "app/earning/moneysafe/MoneySafeRedirectMessage.h"
#include "app/earning/moneysafe/MoneySafeTexts.h"
#include "app/earning/moneysafe/UI_MoneySafeDiamondParticles.h"
#include "app/earning/moneysafe/UI_MoneySafeMainProgressBar.h"
#include "app/earning/moneysafe/UI_MoneySafeMission.h"
#include "app/earning/moneysafe/UI_MoneySafeMissionList.h"
#include "app/records/backend/BalanceData.h"
#include "app/scenes/MoneySafeScreens.h"
#include "app/ui/layout/ClickInterceptor.h"
#include "engine/platform/PlatformBridge.h"
#include "engine/ui/RectUtility.h"
#include "tests/app/backend/ServerTestSupport.h"

namespace trelvik::testing {
namespace {

using namespace std::chrono_literals;

// The last digit of the id doubles as position, order and number of keys: 73 is third and worth 3
// keys. Ids in rising order therefore give rows in the same order, which the tests rely on when
// they index Rows().
MoneySafeMissionData Mission(std::int32_t id, std::int32_t progress, std::int32_t target, bool claimed = false) {
    MoneySafeMissionData mission;
    mission.id = id;
    mission.position = id % 10;
    mission.Order = mission.position;
    mission.progress = progress;
    mission.target = target;
    mission.keys = id % 10;
    mission.milestone = "level_complete";
    mission.claimed = claimed;
    return mission;
}

// Sets no unlock time, so the safe is not on a cooldown. The missions become the tasks of group 7;
// that id stays the same across answers, so keys seen earlier remain comparable with a later
// answer.
MoneySafeData Safe(std::int32_t keys, std::int32_t needed, std::vector<MoneySafeMissionData> missions) {
    MoneySafeData safe;
    safe.id = 4;
    safe.current_keys = keys;
    safe.keys_to_open = needed;
    MoneySafeGroupData group;
    group.id = 7;
    group.tasks = std::move(missions);
    safe.task_group = group;
    return safe;
}

TEST(MoneySafeUnlockTimer, ShowsTheTwoOrThreeLargestPartsAndZeroOncePassed) {
    struct Row {
        std::chrono::seconds remaining;
        const char* text;
    };
    // A part that is zero is kept (2h 0m), smaller parts are cut without rounding (23:59:59 gives
    // 23h 59m), and a moment already past gives 0s instead of a negative text.
    const std::vector<Row> rows = {
        {24h + 2h + 5min + 9s, "1d 2h 5m"}, {2h + 30s, "2h 0m"}, {4min + 7s, "4m 7s"},
        {9s, "9s"},                         {0s, "0s"},          {-30s, "0s"},
        {23h + 59min + 59s, "23h 59m"},
    };
    for (const auto& row : rows)
        EXPECT_EQ(UI_MoneySafeUnlockTimer::FormatRemaining(row.remaining), row.text) << row.remaining.count();
}

TEST(MoneySafeMissionRow, RewardTextAndDesignMasks) {
    EXPECT_EQ(UI_MoneySafeMission::RewardText(12), "12  <sprite name=money_safe_diamond>");
    // The mask joins states with a bitwise or, so the enum values have to be separate bits. A mask
    // of 0 matches no state.
    const int claimable = static_cast<int>(MoneySafeMissionState::PendingClaiming) |
                          static_cast<int>(MoneySafeMissionState::Claiming);
    EXPECT_TRUE(StateInMask(MoneySafeMissionState::Claiming, claimable));
    EXPECT_TRUE(StateInMask(MoneySafeMissionState::PendingClaiming, claimable));
    EXPECT_FALSE(StateInMask(MoneySafeMissionState::Claimed, claimable));
    EXPECT_FALSE(StateInMask(MoneySafeMissionState::InProgress, 0));
}

TEST(MoneySafeDiamonds, TheCurveStartsAndEndsOnItsPointsAndBendsByTheDistance) {
    const engine::Vector3 start{0, 0, 0}, end{200, 0, 0};
    // The middle of the two points is (100, 0). The direction has length 0.5, yet the full
    // distance of 90 is expected, not 45.
    const engine::Vector3 control = UI_MoneySafeDiamondParticles::ControlPoint(start, end, {0, 0.5f}, 90);
    EXPECT_FLOAT_EQ(control.x, 100);
    EXPECT_FLOAT_EQ(control.y, 90);
    // A zero direction has no length to normalise by; the result has to be the plain middle and
    // not a NaN.
    const engine::Vector3 straight = UI_MoneySafeDiamondParticles::ControlPoint(start, end, {0, 0}, 90);
    EXPECT_FLOAT_EQ(straight.x, 100);
    EXPECT_FLOAT_EQ(straight.y, 0);
    const auto first = UI_MoneySafeDiamondParticles::Bezier(start, control, end, 0);
    const auto last = UI_MoneySafeDiamondParticles::Bezier(start, control, end, 1);
    EXPECT_FLOAT_EQ(first.x, 0);
    EXPECT_FLOAT_EQ(last.x, 200);
    EXPECT_FLOAT_EQ(last.y, 0);
}

class MoneySafeScreensTest : public ServerTest {
protected:
    // The order matters. The system exists before the screens are built, and its Initialize comes
    // last because it does nothing useful until the remote configuration has loaded. The system
    // also needs its UIState set, here to the same state that OpenScreen activates.
    void SetUp() override {
        ServerTest::SetUp();
        BuildReady([](engine::World& w) {
            w.CreateObject("MoneySafeSystem")->AddComponent<MoneySafeSystem>().UIState = &AppUIStates::Of(w).moneySafe;
        });
        world->Build([&] {
            MoneySafeScreens::Build(*world, AppUIStates::Of(*world));
            animation = &Add<MoneySafeProgressAnimationMessage>();
            redirect = &Add<MoneySafeRedirectMessage>();
        });
        world->RunFrame();
        safe = MoneySafeSystem::Instance();
        config->Initialize();
        ASSERT_TRUE(RunUntil([&] { return config->IsInitialized(); }, 5));
        safe->Initialize();
    }

    // Hands the record straight to the system, without a request, so its effects can be checked
    // right after the call.
    void Answer(const MoneySafeData& record) {
        BalanceData answer;
        answer.money_safe = record;
        safe->SetData(answer);
    }

    // The short run gives the screen time to show its rows and bar before a test reads them.
    void OpenScreen() {
        AppUIStates::Of(*world).moneySafe.Activate(false);
        world->RunFor(0.1);
    }

    // Looks the content up anew at each call. The node names used with it here and in the tests
    // have to match those that MoneySafeScreens::Build gives.
    engine::Node* Content() {
        return UIBehaviour::Mapped(&AppUIStates::Of(*world).moneySafe)->GetUIStateData().Content();
    }
    std::vector<UI_MoneySafeMission*> Rows() {
        return Content()->Find("Missions")->GetComponent<UI_MoneySafeMissionList>()->Rows();
    }
    UI_MoneySafeMainProgressBar* Bar() { return Content()->Find("KeysBar")->GetComponent<UI_MoneySafeMainProgressBar>(); }
    // A layer that does not exist counts as not blocking.
    bool InputBlocked() {
        auto* layer = ClickInterceptor::Instance()->_invisibleLayer.Get();
        return layer && layer->ActiveSelf();
    }

    // The world owns these objects; the pointers are plain and dangle once an object is destroyed.
    MoneySafeSystem* safe = nullptr;
    MoneySafeProgressAnimationMessage* animation = nullptr;
    MoneySafeRedirectMessage* redirect = nullptr;
};

TEST_F(MoneySafeScreensTest, RowsShowEachMissionStateAndTheBarTheKeys) {
    MoneySafeMissionData zeroTarget = Mission(74, 0, 0);
    // The four missions cover the cases: 1 of 1 is claimable, 0 of 3 is in progress, 2 of 2
    // already claimed stays claimed, and 0 of 0 counts as reached.
    Answer(Safe(1, 3, {Mission(71, 1, 1), Mission(72, 0, 3), Mission(73, 2, 2, true), zeroTarget}));
    OpenScreen();
    auto rows = Rows();
    ASSERT_EQ(rows.size(), 4u);
    EXPECT_EQ(rows[0]->State(), MoneySafeMissionState::PendingClaiming);
    EXPECT_EQ(rows[1]->State(), MoneySafeMissionState::InProgress);
    EXPECT_EQ(rows[2]->State(), MoneySafeMissionState::Claimed);
    EXPECT_EQ(rows[3]->State(), MoneySafeMissionState::PendingClaiming) << "a target of 0 is reached at once";
    auto* zeroBar = rows[3]->_progressBar.Get();
    EXPECT_FLOAT_EQ(zeroBar->Fill(), 1.f);
    // This also catches a NaN, since a NaN is not equal even to itself.
    EXPECT_EQ(zeroBar->GetSegmentPosition(2).x, zeroBar->GetSegmentPosition(0).x) << "no division by zero";
    EXPECT_EQ(rows[1]->_progressBar->_progressText->text, "0/3");
    // The main bar counts the safe's keys, 1 of 3, and not the finished missions.
    EXPECT_EQ(Bar()->DisplayedCurrent(), 1);
    EXPECT_EQ(Bar()->_progressBar->_progressText->text, "1/3");
    // Only the done mission's claim label shows.
    EXPECT_TRUE(rows[0]->_actionButton->Object().Find("ClaimLabel")->ActiveSelf());
    EXPECT_FALSE(rows[1]->_actionButton->Object().Find("ClaimLabel")->ActiveSelf());
    EXPECT_TRUE(rows[2]->_actionButton->Object().Find("ClaimedLabel")->ActiveSelf());
}

TEST_F(MoneySafeScreensTest, ABarSegmentSitsInTheMiddleOfItsStep) {
    Answer(Safe(0, 3, {Mission(71, 0, 3)}));
    OpenScreen();
    auto* bar = Rows()[0]->_progressBar.Get();
    const float width = engine::RectUtility::Size(bar->Object()).x;
    // The left edge is taken from the local rectangle and moved into the space in which
    // GetSegmentPosition answers.
    const float left = engine::RectUtility::TransformPoint(bar->Object(), {engine::RectUtility::LocalRect(bar->Object()).x, 0}).x;
    // Three steps are each a third of the width, so step n has its middle at (n - 0.5) / 3: 1/6
    // for the first and 5/6 for the third. Step 0 is treated as the first one.
    EXPECT_FLOAT_EQ(bar->GetSegmentPosition(0).x, left + width / 6);
    EXPECT_FLOAT_EQ(bar->GetSegmentPosition(1).x, left + width / 6);
    EXPECT_FLOAT_EQ(bar->GetSegmentPosition(3).x, left + 5 * width / 6);
}

TEST_F(MoneySafeScreensTest, AClaimIsSentOnceAndItsSuccessPointsTheDiamondsAtTheRow) {
    // Holding the reply back for three frames keeps the claim open while the second and third tap
    // arrive.
    http->On(engine::HttpMethod::Post, Api("/money_safe/claim_keys"))
        .ReplyWith(SealedReply(std::string(R"({"error":""})")))
        .AfterFrames(3);
    Answer(Safe(0, 3, {Mission(71, 1, 1), Mission(72, 0, 3)}));
    OpenScreen();
    auto* row = Rows()[0];
    row->OnClick();
    EXPECT_EQ(row->State(), MoneySafeMissionState::Claiming);
    row->OnClick();
    world->RunFrame();
    row->OnClick();
    EXPECT_EQ(RequestsTo(Api("/money_safe/claim_keys")).size(), 1u) << "taps while claiming send nothing";
    const auto before = http->Requests().size();
    // The wait may run out without a failure here; the request count checked below tells whether
    // the follow-up request came.
    RunUntil([&] { return http->Requests().size() > before; }, 5);
    auto* reference = Content()->Find("Diamonds")->GetComponent<UI_MoneySafeDiamondParticles>()->_sourcePosition.get();
    ASSERT_NE(reference, nullptr);
    // The claim's success sets the source to this row's icon, so the diamonds start from the
    // mission just claimed.
    EXPECT_EQ(reference->Get(), row->_diamondIcon.Get());
    EXPECT_GT(http->Requests().size(), before) << "the claim's answer asks for the user's data again";
    EXPECT_EQ(RequestsTo(Api("/money_safe/claim_keys")).size(), 1u);
}

TEST_F(MoneySafeScreensTest, AFailedClaimGoesBackToClaimable) {
    // A failed request must not leave the row in Claiming, where further taps send nothing and the
    // keys could not be claimed again.
    http->On(engine::HttpMethod::Post, Api("/money_safe/claim_keys")).Fail(engine::HttpError::Timeout);
    Answer(Safe(0, 3, {Mission(71, 1, 1)}));
    OpenScreen();
    auto* row = Rows()[0];
    row->OnClick();
    RunUntil([&] { return row->State() != MoneySafeMissionState::Claiming; }, 5);
    EXPECT_EQ(row->State(), MoneySafeMissionState::PendingClaiming);
}

TEST_F(MoneySafeScreensTest, GainedKeysFlyThenFillTheBarWhileInputIsBlocked) {
    Answer(Safe(2, 10, {Mission(71, 2, 2)}));
    OpenScreen();  // the list stores 2 keys as seen
    ASSERT_EQ(Bar()->DisplayedCurrent(), 2);
    // Three keys more than the stored 2 start the animation within the call itself, so the checks
    // need no frame in between.
    Answer(Safe(5, 10, {Mission(71, 2, 2, true)}));
    EXPECT_TRUE(animation->IsAnimating());
    EXPECT_TRUE(InputBlocked());
    std::int32_t seen = 0;
    ASSERT_TRUE(safe->TryGetOldMainProgress(seen));
    EXPECT_EQ(seen, 5) << "the new keys are the seen ones from the start";
    // The stored count is already 5, so this answer holds no gain and must not restart the run.
    Answer(Safe(5, 10, {Mission(71, 2, 2, true)}));  // a second change plays nothing more
    world->RunFor(0.5);
    EXPECT_EQ(Bar()->DisplayedCurrent(), 2) << "the diamonds fly first";
    // 1.3 s after the answer the flight and the filling are both over, and the block on input is
    // gone.
    world->RunFor(0.8);
    EXPECT_FALSE(animation->IsAnimating());
    EXPECT_FALSE(InputBlocked());
    EXPECT_EQ(Bar()->DisplayedCurrent(), 5);
    EXPECT_EQ(Bar()->_progressBar->_progressText->text, "5/10");
}

TEST_F(MoneySafeScreensTest, AKeysAnimationKilledHalfWayUnblocksInput) {
    Answer(Safe(0, 3, {Mission(71, 1, 1)}));
    OpenScreen();
    Answer(Safe(3, 3, {Mission(71, 1, 1, true)}));
    // Well inside the animation, whose diamonds are still flying at 0.5 s in the test above.
    world->RunFor(0.2);
    ASSERT_TRUE(InputBlocked());
    // The object that runs the animation goes away before its normal end. The block has to be
    // released on this path too, or the user could not tap anything any more.
    world->Destroy(&animation->Object());
    world->RunFrame();
    EXPECT_FALSE(InputBlocked());
}

TEST_F(MoneySafeScreensTest, TheLinkOpensTheScreenOnlyOnceInitialisedAndIsConsumed) {
    auto& phone = engine::PlatformBridge::Instance();
    auto& states = AppUIStates::Of(*world);
    safe->SetData(BalanceData{});  // no safe: the feature is off
    phone.SetLaunchLink("trelvik://money_safe?provider_id=1");
    // The message is started by hand as a routine; it has to end without opening the screen and
    // leave the link for later.
    world->Routines().Start(redirect->ShowMessage());
    world->RunFor(0.1);
    EXPECT_TRUE(phone.GetIntentData().has_value()) << "kept for when the safe is in use";

    Answer(Safe(0, 3, {Mission(71, 0, 1)}));
    phone.SetLaunchLink("trelvik://tasks?provider_id=1");
    world->Routines().Start(redirect->ShowMessage());
    world->RunFor(0.1);
    EXPECT_TRUE(phone.GetIntentData().has_value()) << "another link stays";

    // A link without a provider value still opens the screen.
    phone.SetLaunchLink("trelvik://money_safe?provider_id=");
    world->Routines().Start(redirect->ShowMessage());
    world->RunFor(0.1);
    EXPECT_FALSE(phone.GetIntentData().has_value());
    EXPECT_EQ(ui->ActiveState(), &states.moneySafe);

    // No ShowMessage is started this time: a link that arrives while the screen is already open
    // has to be consumed as well, or it would reopen the screen later.
    phone.DeliverLink("trelvik://money_safe?provider_id=1");
    world->RunFor(0.1);
    EXPECT_FALSE(phone.GetIntentData().has_value()) << "consumed on the screen too";
    EXPECT_EQ(ui->ActiveState(), &states.moneySafe);
}

}  // namespace
}  // namespace trelvik::testing
