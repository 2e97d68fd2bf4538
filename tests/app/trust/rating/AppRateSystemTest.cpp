/*
 * Checks when AppRateSystem shows a rating or tell-a-friend prompt and where a star choice leads,
 * by driving a simulated app world. Payouts plus a cash value make a total, which is compared with
 * configured thresholds and the last stored total and may open a popup. A star tap in it leads,
 * after a delay, to the store review, the Trustpilot form, the low rating popup or home. The
 * fixture tests call BuildRating before they use rate or reviews, which are null until then. Loops
 * that open popups share one world, so they call ResetRatingState for each case.
 */
#include <gtest/gtest.h>

#include "app/earning/referral/UI_ReferralTellAFriendPopup.h"
#include "app/scenes/AppEventAssets.h"
#include "app/scenes/RatingScreens.h"
#include "app/trust/rating/UI_OpenAppRateButton.h"
#include "tests/app/trust/rating/RatingTestSupport.h"

namespace trelvik::testing {
namespace {

// Adds nothing to RatingTest but a suite name. GoogleTest does not let TEST and TEST_F share one,
// so the fixture-free threshold test has its own.
class AppRateSystemTest : public RatingTest {};

// NextThreshold picks by value, not position: {50, 10} with last 12 gives 50. The comparison is
// strict, so {3, 3, 7} with last 3 skips the duplicate and gives 7. A result of 0 means that no
// threshold is left.
TEST(AppRateThresholds, TheNextThresholdIsTheSmallestAboveTheLastStoredValue) {
    const struct {
        std::vector<int> thresholds;
        int last;
        int next;
    } cases[] = {
        {{10, 50}, 0, 10}, {{50, 10}, 12, 50}, {{10, 50}, 50, 0}, {{0}, 0, 0}, {{}, 0, 0}, {{3, 3, 7}, 3, 7},
    };
    for (const auto& c : cases) EXPECT_EQ(AppRateSystem::NextThreshold(c.thresholds, c.last), c.next) << c.last;
}

// The total is payouts plus cash, and the total reached is stored, not the threshold. 10.0 paid
// and 2.4 cash make 12.4, which passes 10 and stores 12, so the next prompt is due at 50. Nothing
// is rounded up: 49.99 stays below 50.
TEST_F(AppRateSystemTest, TheStorePromptIsDueOncePerThresholdThatTheTotalReaches) {
    BuildRating();
    config->rate_popup_cashouts.value = {10, 50};
    const struct {
        const char* name;
        int last;
        float paid;
        float cash;
        bool reviewed;
        std::vector<int> thresholds;
        bool shown;
        int storedAfter;
    } cases[] = {
        {"below the first", 0, 9.99f, 0, false, {10, 50}, false, 0},
        {"past the first", 0, 10.0f, 2.4f, false, {10, 50}, true, 12},
        {"below the next", 12, 49.0f, 0, false, {10, 50}, false, 12},
        {"at the next, a cent short", 12, 49.99f, 0, false, {10, 50}, false, 12},
        {"at the next", 12, 50.0f, 0, false, {10, 50}, true, 50},
        {"none above the last", 50, 999.0f, 0, false, {10, 50}, false, 50},
        {"a threshold of 0", 0, 100.0f, 0, false, {0}, false, 0},
        {"reviewed in the store", 0, 100.0f, 0, true, {10, 50}, false, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The reset comes first because it zeroes the stored values and closes a popup left by the
        // case before; values written earlier would be lost.
        ResetRatingState();
        config->rate_popup_cashouts.value = c.thresholds;
        storage->storedLastCashedOutRatePopup.SetValue(c.last);
        storage->storedWasAppReviewed.SetValue(c.reviewed);
        SetTotal(c.paid, c.cash);
        EXPECT_EQ(rate->TryShowRateAppPopup(), c.shown);
        world->RunFor(0.5);
        EXPECT_EQ(Active() == &states->ratePopup, c.shown);
        EXPECT_EQ(storage->storedLastCashedOutRatePopup.Value(), c.storedAfter);
        // A prompt that showed has raised the stored value to the total, so the same total cannot
        // reach the next threshold.
        EXPECT_FALSE(rate->TryShowRateAppPopup()) << "not again before the next threshold";
    }
}

// This prompt has its own switch, stored value and reviewed flag. The thresholds are given
// unsorted: from 0 the next is 2, so 2.5 stores 2; from 2 the next is 6, so 7.0 stores 7 and none
// is left.
TEST_F(AppRateSystemTest, TheTrustpilotPromptFollowsItsOwnThresholdsOnlyWhileEnabled) {
    BuildRating();
    const struct {
        const char* name;
        bool enabled;
        bool reviewed;
        int last;
        float paid;
        bool shown;
        int storedAfter;
    } cases[] = {
        {"disabled", false, false, 0, 100.0f, false, 0},
        {"below", true, false, 0, 1.99f, false, 0},
        {"past the first", true, false, 0, 2.5f, true, 2},
        {"past the next", true, false, 2, 7.0f, true, 7},
        {"none above the last", true, false, 7, 100.0f, false, 7},
        {"reviewed on Trustpilot", true, true, 0, 100.0f, false, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ResetRatingState();
        config->trustpilot_rating_enabled.value = c.enabled;
        config->trustpilot_popup_cashouts.value = {6, 2};
        storage->storedWasAppReviewedInTrustpilot.SetValue(c.reviewed);
        storage->storedLastCashedOutTrustpilotPopup.SetValue(c.last);
        SetTotal(c.paid);
        const auto sourceBefore = rate->LastRatePopupSource();
        // A routine that callers can wait on. If the prompt is not due it ends without opening a
        // popup, so whether it still runs matches whether the popup shows.
        auto run = world->Routines().Start(rate->ShowTrustpilotRatePopup(RatePopupSource::AfterMoneySent));
        world->RunFor(0.5);
        EXPECT_EQ(Active() == &states->trustpilotRatePopup, c.shown);
        EXPECT_EQ(world->Routines().IsRunning(run), c.shown) << "the routine waits while the popup is open";
        EXPECT_EQ(storage->storedLastCashedOutTrustpilotPopup.Value(), c.storedAfter);
        EXPECT_EQ(storage->storedLastCashedOutRatePopup.Value(), 0) << "the store prompt's value stays";
        EXPECT_EQ(rate->LastRatePopupSource(), c.shown ? RatePopupSource::AfterMoneySent : sourceBefore)
            << "the source is set only when the popup shows";
        BackHome();
        EXPECT_FALSE(world->Routines().IsRunning(run)) << "closing the popup ends the routine";
    }
}

// The pending payout of 2.0 counts toward the total, so threshold 1 is passed and 2 is stored. It
// also makes a tell-a-friend count of 1, which the config lists, so both prompts are due and must
// come one after the other.
TEST_F(AppRateSystemTest, ACashoutShowsTheDueStorePromptAndThenTheTellAFriendPopup) {
    BuildRating();
    config->rate_popup_cashouts.value = {1, 3, 10};
    config->notify_popup_invite_friends_payouts.value = {1};
    cashout->SetPayouts(std::vector<Response_Payout>{Payout(2.0f, "pending")});
    cashout->SetData(Answer(100, 0));
    AppEventAssets::Of(*world).cashoutCompleted.Invoke();
    world->RunFor(0.5);
    ASSERT_EQ(Active(), &states->ratePopup);
    EXPECT_EQ(rate->LastRatePopupSource(), RatePopupSource::AfterCashout);
    EXPECT_EQ(storage->storedLastCashedOutRatePopup.Value(), 2);

    // Closing the store prompt lets the second one follow in a later frame, hence one check before
    // the world runs on and one after.
    ui->OnBack();
    EXPECT_EQ(rate->LastRatePopupSource(), RatePopupSource::Unknown) << "reset as the popup closes";
    EXPECT_NE(Active(), &states->tellAFriendPopup) << "not in the frame the popup closed";
    world->RunFor(0.5);
    EXPECT_EQ(Active(), &states->tellAFriendPopup);

    // The next cashout reaches no new threshold: the tell-a-friend check runs at once.
    BackHome();
    // The stored value and the total are both 2, so the next threshold is 3 and the store prompt
    // is skipped. No frame runs before the check: the popup has to open within the event call
    // itself.
    AppEventAssets::Of(*world).cashoutCompleted.Invoke();
    EXPECT_EQ(Active(), &states->tellAFriendPopup);
    EXPECT_EQ(storage->storedLastCashedOutRatePopup.Value(), 2);
}

// Pending payouts add one between them however many there are, and failed ones add nothing, so two
// successes and a pending one make 3.
TEST_F(AppRateSystemTest, TheTellAFriendCountIsTheSuccessesPlusOneForAnyPending) {
    const struct {
        std::vector<std::string> statuses;
        int count;
    } cases[] = {
        {{"success", "success", "pending"}, 3},
        {{"pending", "pending"}, 1},
        {{"failed", "success"}, 1},
        {{}, 0},
    };
    for (const auto& c : cases) {
        std::vector<Response_Payout> payouts;
        for (const auto& status : c.statuses) payouts.push_back(Payout(1.0f, status));
        EXPECT_EQ(AppRateSystem::TellAFriendCount(payouts), c.count) << ::testing::PrintToString(c.statuses);
    }

    BuildRating();
    config->notify_popup_invite_friends_payouts.value = {2};
    storage->storedPayouts.MutableValue().payouts = {Payout(1, "success"), Payout(2, "pending")};
    storage->storedPayouts.Save();
    // No list and an empty list are different answers: nullopt falls back to storage, where a
    // success and a pending payout make 2, while an empty vector counts 0. Storage still holds
    // both payouts in the second half, so a fallback there would open the popup.
    cashout->SetPayouts(std::nullopt);
    rate->ShowTellAFriendPopupIfPossible();
    EXPECT_EQ(Active(), &states->tellAFriendPopup) << "without a list from the backend the stored one counts";
    BackHome();
    cashout->SetPayouts(std::vector<Response_Payout>{});
    rate->ShowTellAFriendPopupIfPossible();
    EXPECT_EQ(Active(), &homeState) << "an empty list from the backend counts 0";
}

// The popup carries the referral action: to the referral page, or a share.
TEST_F(AppRateSystemTest, TheTellAFriendPopupItOpensCarriesTheReferralAction) {
    BuildRating();
    config->notify_popup_invite_friends_payouts.value = {1};
    cashout->SetPayouts(std::vector<Response_Payout>{Payout(2.0f, "pending")});
    rate->ShowTellAFriendPopupIfPossible();
    world->RunFor(0.5);
    ASSERT_EQ(Active(), &states->tellAFriendPopup);
    auto* action = world->FindFirst<UI_ReferralTellAFriendPopup>(true);
    ASSERT_NE(action, nullptr);
    EXPECT_TRUE(action->IsActive()) << "hooked while the popup shows";
    EXPECT_EQ(action->_referralState, &states->referralPage);
    ASSERT_NE(action->_actionButton.Get(), nullptr);
    EXPECT_EQ(action->_actionButton->Object().Name(), "TellAFriendButton");
    EXPECT_TRUE(action->_actionButton->Object().ActiveInHierarchy());
    EXPECT_EQ(action->_shareText2, "referral_share_invite");
}

// How the review flow ends for each source and star choice.
TEST_F(AppRateSystemTest, EachStarChoiceLeadsWhereItsSourceSays) {
    BuildRating();
    enum class Outcome { NativeReview, TrustpilotForm, LowRating, BackOnly };
    const struct {
        const char* name;
        RatePopupSource source;
        bool trustpilot;
        bool storeReviewed;
        bool trustpilotReviewed;
        int stars;
        Outcome outcome;
    } cases[] = {
        {"unknown source", RatePopupSource::Unknown, false, false, false, 5, Outcome::NativeReview},
        {"after a cashout", RatePopupSource::AfterCashout, false, false, false, 4, Outcome::NativeReview},
        {"profile, before the store review", RatePopupSource::FromProfile, true, false, false, 5,
         Outcome::NativeReview},
        {"profile, after the store review", RatePopupSource::FromProfile, true, true, false, 5,
         Outcome::TrustpilotForm},
        {"profile, after both", RatePopupSource::FromProfile, true, true, true, 5, Outcome::NativeReview},
        {"profile, Trustpilot off", RatePopupSource::FromProfile, false, true, false, 5, Outcome::NativeReview},
        {"money sent", RatePopupSource::AfterMoneySent, true, false, false, 5, Outcome::TrustpilotForm},
        {"money sent, Trustpilot off", RatePopupSource::AfterMoneySent, false, false, false, 4, Outcome::BackOnly},
        {"three stars", RatePopupSource::AfterCashout, true, false, false, 3, Outcome::LowRating},
        {"one star from the profile", RatePopupSource::FromProfile, true, true, false, 1, Outcome::LowRating},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ResetRatingState();
        config->trustpilot_rating_enabled.value = c.trustpilot;
        storage->storedWasAppReviewed.SetValue(c.storeReviewed);
        storage->storedWasAppReviewedInTrustpilot.SetValue(c.trustpilotReviewed);
        const int requests = reviews->Requests();
        std::vector<int> pressed;
        // The vector is declared before the subscription, so the subscription is destroyed first
        // and its callback cannot write to a dead vector.
        auto listening = rate->OnPressRateStars.SubscribeScoped([&](int stars) { pressed.push_back(stars); });
        logged.clear();

        rate->OpenRatePopup(c.source);
        world->RunFor(0.5);
        ASSERT_EQ(Active(), &states->ratePopup);
        ASSERT_TRUE(Tap(states->ratePopup, "Star" + std::to_string(c.stars)));
        std::vector<int> lit;
        for (int s = 1; s <= c.stars; ++s) lit.push_back(s);
        EXPECT_EQ(SelectedStars(states->ratePopup), lit);
        // Stops 0.1 s short of the delay, then runs 0.6 s more, which leaves 0.5 s after the
        // rating for the next screen to open.
        world->RunFor(AppRateSystem::kStarsDelaySeconds - 0.1);
        EXPECT_TRUE(pressed.empty()) << "the rating waits a moment after the tap";
        world->RunFor(0.6);

        EXPECT_EQ(pressed, std::vector<int>{c.stars});
        EXPECT_EQ(EventsNamed("review", "rating", std::to_string(c.stars)), 1);
        // The event name follows the popup, not the destination: rows that end in the Trustpilot
        // form still log a plain review.
        EXPECT_EQ(EventsNamed("trustpilot_review"), 0);
        const bool native = c.outcome == Outcome::NativeReview;
        EXPECT_EQ(reviews->Requests() - requests, native ? 1 : 0);
        switch (c.outcome) {
            case Outcome::NativeReview:
                EXPECT_TRUE(storage->storedWasAppReviewed.Value());
                EXPECT_EQ(Active(), &homeState);
                break;
            case Outcome::TrustpilotForm: EXPECT_EQ(Active(), &states->trustpilotFormPopup); break;
            case Outcome::LowRating: EXPECT_EQ(Active(), &states->lowRatingPopup); break;
            case Outcome::BackOnly: EXPECT_EQ(Active(), &homeState); break;
        }
        // Of the four outcomes only the store review sets this flag, and a flag already set stays
        // set.
        EXPECT_EQ(storage->storedWasAppReviewed.Value(), c.storeReviewed || native);
    }
}

TEST_F(AppRateSystemTest, TheTrustpilotPopupLogsTrustpilotReviews) {
    BuildRating();
    config->trustpilot_rating_enabled.value = true;
    config->trustpilot_popup_cashouts.value = {2};
    SetTotal(5.0f);
    world->Routines().Start(rate->ShowTrustpilotRatePopup(RatePopupSource::AfterMoneySent));
    world->RunFor(0.5);
    ASSERT_EQ(Active(), &states->trustpilotRatePopup);
    TapStar(states->trustpilotRatePopup, 5);
    EXPECT_EQ(EventsNamed("trustpilot_review", "rating", "5"), 1);
    EXPECT_EQ(EventsNamed("review"), 0);
    EXPECT_EQ(Active(), &states->trustpilotFormPopup);
    EXPECT_EQ(reviews->Requests(), 0);
}

// The 0.1 s between the taps must stay shorter than kStarsDelaySeconds, or the 5 would be rated
// before the 2 arrives. The last choice also decides the destination: 2 leads to the low rating
// popup, where 5 would ask for the store review.
TEST_F(AppRateSystemTest, ALaterTapReplacesTheChoiceBeforeItsRatingIsMade) {
    BuildRating();
    std::vector<int> pressed;
    auto listening = rate->OnPressRateStars.SubscribeScoped([&](int stars) { pressed.push_back(stars); });
    rate->OpenRatePopup(RatePopupSource::AfterCashout);
    world->RunFor(0.5);
    ASSERT_TRUE(Tap(states->ratePopup, "Star5"));
    world->RunFor(0.1);
    ASSERT_TRUE(Tap(states->ratePopup, "Star2"));
    EXPECT_EQ(SelectedStars(states->ratePopup), (std::vector<int>{1, 2}));
    world->RunFor(1.0);
    EXPECT_EQ(pressed, std::vector<int>{2}) << "one rating, the last choice";
    EXPECT_EQ(Active(), &states->lowRatingPopup);
}

// Either the review is launched or the store page is opened, not both. A failed request and one
// that could not be made take the same fallback.
TEST_F(AppRateSystemTest, TheStoreReviewFallsBackToTheStoreAddressWhenTheServiceCannotRun) {
    BuildRating();
    const struct {
        kits::ReviewAnswer answer;
        bool storeOpened;
        std::size_t launches;
    } cases[] = {
        {kits::ReviewAnswer::Succeed, false, 1},
        {kits::ReviewAnswer::Fail, true, 0},
        {kits::ReviewAnswer::NoRequest, true, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(kits::ReviewAnswerName(c.answer));
        ResetRatingState();
        // The bridge and the review kit start afresh so that exact counts hold for one row.
        // Installing a new kit after BuildRating works because the registry is consulted when a
        // review is requested.
        engine::PlatformBridge::Instance().Reset();
        reviews = std::make_shared<kits::ReviewKit>();
        kits::Registry::Reviews.Install(reviews);
        reviews->SetAnswer(c.answer);
        rate->OpenRatePopup(RatePopupSource::Unknown);
        world->RunFor(0.5);
        TapStar(states->ratePopup, 5);
        EXPECT_EQ(reviews->Requests(), 1);
        EXPECT_EQ(reviews->Launches().size(), c.launches);
        EXPECT_EQ(Opened(), c.storeOpened ? std::vector<std::string>{RatingScreens::kStoreUrlAndroid}
                                          : std::vector<std::string>{});
        EXPECT_TRUE(storage->storedWasAppReviewed.Value()) << "asked is reviewed, whatever came of it";
        EXPECT_EQ(Active(), &homeState);
    }
}

// Hold leaves the request unanswered, which makes the wait visible: further calls start no second
// request, and neither the popup nor the reviewed flag changes before the answer.
TEST_F(AppRateSystemTest, OneStoreReviewRunsAtATimeAndWaitsForItsRequest) {
    BuildRating();
    reviews->SetAnswer(kits::ReviewAnswer::Hold);
    rate->OpenRatePopup(RatePopupSource::Unknown);
    world->RunFor(0.5);
    rate->OpenNativeStoreReview();
    rate->OpenNativeStoreReview();
    world->RunFor(1.0);
    EXPECT_EQ(reviews->Requests(), 1);
    EXPECT_TRUE(rate->IsNativeStoreReviewRunning());
    EXPECT_EQ(Active(), &states->ratePopup) << "the popup stays until the store answers";
    EXPECT_FALSE(storage->storedWasAppReviewed.Value());

    reviews->SetAnswer(kits::ReviewAnswer::Succeed);
    reviews->ReleaseHeld();
    world->RunFor(0.5);
    EXPECT_FALSE(rate->IsNativeStoreReviewRunning());
    EXPECT_EQ(reviews->Launches().size(), 1u);
    EXPECT_TRUE(storage->storedWasAppReviewed.Value());
    EXPECT_EQ(Active(), &homeState);
}

// The single button makes no rating, so no review event is logged, but the source still decides
// what follows: from the profile, with Trustpilot off, that is the store review.
TEST_F(AppRateSystemTest, WithoutStarsTheSingleButtonGoesOnWithTheFlowAndRatesNothing) {
    BuildRating();
    config->rate_popup_stars_enabled.value = false;
    // The profile's rate button opens the popup for its source.
    engine::Node* holder = world->CreateObject("ProfileRate");
    holder->AddComponent<engine::Button>();
    auto& open = holder->AddComponent<UI_OpenAppRateButton>();
    open._source = RatePopupSource::FromProfile;
    world->RunFrame();
    holder->GetComponent<engine::Button>()->Invoke();
    world->RunFor(0.5);
    ASSERT_EQ(Active(), &states->ratePopup);
    EXPECT_EQ(rate->LastRatePopupSource(), RatePopupSource::FromProfile);
    EXPECT_FALSE(Node(states->ratePopup, "Stars")->ActiveSelf());
    ASSERT_TRUE(Node(states->ratePopup, "SingleRate")->ActiveSelf());
    ASSERT_TRUE(Tap(states->ratePopup, "RateButton"));
    world->RunFor(0.5);
    EXPECT_EQ(reviews->Requests(), 1);
    EXPECT_EQ(EventsNamed("review"), 0);
    EXPECT_EQ(Active(), &homeState);
}

}  // namespace
}  // namespace trelvik::testing
